// GameplaySceneChecks: what level play expects of a scene file beyond the loader's own checks: a
// level table row for every level index, whole time limits of at least two seconds, the panels'
// children that the code addresses by index, the timer object's timer, the player's head and hand,
// a GrabThingsScript on every grabbable item, and the control names that scripts tap. Added to the
// scene checker, so a faulty gameplay scene is named by the check tool instead of failing in play.
// Depends on engine/scene.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_document.h"

class GameplaySceneChecks {
 public:
  static constexpr int kLevelCount = 8;
  static void Run(const hh::SceneDocument& document, std::vector<std::string>& faults);
};
