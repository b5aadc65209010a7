// ActivationLoopCheck: refuses a scene file in which activation events can start themselves again.
// An object's ActivationEvents run when it becomes active; a listener calling ObjectSwitch Show or
// Hide on that object, on an object above it, or on one whose own activation events lead back to
// it, makes it active again while they run. Added to the scene checker. Depends on engine/scene.
#pragma once

#include "engine/scene/scene_document.h"

#include <string>
#include <vector>

class ActivationLoopCheck {
 public:
  static void Run(const hh::SceneDocument& document, std::vector<std::string>& faults);
};
