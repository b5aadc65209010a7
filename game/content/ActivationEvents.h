// ActivationEvents: calls the listeners bound in the scene each time its object becomes active, so
// a panel can start its own opening animation when the game shows it (the rewarded-video offer pops
// its controls in). A listener that hides and shows the object again while it becomes active would
// start the listeners again without end: that second start is skipped with a warning (the scene
// checks refuse such a file; see ActivationLoopCheck). Depends on engine/core and engine/scene.
#pragma once

#include "engine/core/component.h"
#include "engine/scene/event_list.h"

class ActivationEvents : public hh::Component {
 public:
  hh::EventList onActivate;

  template <class V>
  void Fields(V& v) {
    v("onActivate", onActivate);
  }

  void OnEnable() override;

 private:
  bool running_ = false;
};
