// Animator: an animation controller whose named states are entered by triggers ("walk", "run", ...).
// It keeps the triggers it was given, in order, so tools, the event stream and tests can see what a
// script asked for. A trigger naming no declared state is kept but changes no state.
// Depends on engine/core and engine/scene (registration).
#pragma once

#include "engine/core/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Animator : public Component {
 public:
  std::vector<std::string> states;  // the controller's states; the first is the entry state

  template <class V>
  void Fields(V& v) {
    v("states", states);
  }

  void SetTrigger(std::string_view name);
  // The entry state until a trigger moves the controller; "" with no states.
  const std::string& CurrentState() const;
  int TriggerCount(std::string_view name) const;
  const std::vector<std::string>& Triggers() const { return triggers_; }

 private:
  std::vector<std::string> triggers_;
  int current_ = 0;
};

}  // namespace hh
