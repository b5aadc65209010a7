// MechanicsSceneChecks: what the level mechanics expect of a scene file beyond the loader's own
// checks (list lengths, child counts, radii, hold time), added to the scene checker so a faulty
// level is named by the check tool instead of failing in play. Depends on engine/scene.
#pragma once

#include "engine/scene/scene_document.h"

#include <string>
#include <vector>

class MechanicsSceneChecks {
 public:
  static void Run(const hh::SceneDocument& document, std::vector<std::string>& faults);
};
