#include "game/frontend/FrontEndScenes.h"

#include "engine/core/runtime.h"
#include "engine/scene/scene_file.h"

namespace frontend {

void RegisterFrontEndScenes(const std::filesystem::path& scenesDir) {
  for (const char* name : {kFirstLoadingScene, "MainMenu", "Loading2", "LevelSelection"})
    hh::World().Scenes().Register(name, hh::FileSceneBuilder((scenesDir / (std::string(name) + ".json")).string()));
}

}  // namespace frontend
