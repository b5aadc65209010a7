// The test arena (tests/arena/GamePlay.json, made by tools/mapgen/arena.py) for in-process tests: a
// small walled yard where every level index has its mechanic close by, registered as "GamePlay" so
// the front end flows into it as into the house map. Depends on engine/core and engine/scene.
#pragma once

#include "engine/core/runtime.h"
#include "engine/scene/scene_file.h"

#include <string>

namespace hh::testing {

inline std::string ArenaScenePath() { return std::string(HH_SOURCE_DIR) + "/tests/arena/GamePlay.json"; }

inline void RegisterArena(Runtime& rt) { rt.Scenes().Register("GamePlay", FileSceneBuilder(ArenaScenePath())); }

}  // namespace hh::testing
