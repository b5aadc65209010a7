// FrontEndChecks: the game's own checks on the front-end scene files, added to what check-scenes
// tests: the level selection's button lists and the indices its buttons pass, the loading bars'
// range, and the control names that scripts and automated play tap (AUTOMATION.md).
// Depends on engine/scene.
#pragma once

#include "engine/scene/scene_document.h"

#include <string>
#include <vector>

class FrontEndChecks {
 public:
  static void Run(const hh::SceneDocument& document, std::vector<std::string>& faults);
};
