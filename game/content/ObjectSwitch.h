// ObjectSwitch: lets an event list of the scene show or hide the object it sits on, so a hint can
// leave the screen when the moment it explains is over (the hold's banner and the photo hint once
// the level's end panel opens). Depends on engine/core.
#pragma once

#include "engine/core/component.h"

class ObjectSwitch : public hh::Component {
 public:
  template <class V>
  void Fields(V&) {}

  void Show();
  void Hide();
};
