/*
 * Registers each scene under the name that is also its file's stem: "MainMenu" is built from
 * MainMenu.json in the given folder.
 */
#include "game/frontend/FrontEndScenes.h"

#include "engine/core/scene.h"
#include "engine/scene/scene_file.h"

namespace frontend {

void RegisterFrontEndScenes(hh::SceneManager& scenes, const std::filesystem::path& scenesDir) {
  for (const char* name : {kFirstLoadingScene, "MainMenu", "Loading2", "LevelSelection"})
    scenes.Register(name, hh::FileSceneBuilder((scenesDir / (std::string(name) + ".json")).string()));
}

}  // namespace frontend
