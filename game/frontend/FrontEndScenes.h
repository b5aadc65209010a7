// The front-end scenes: the first loading scene (the one the game opens with), "MainMenu",
// "Loading2" and "LevelSelection", each loaded from its file in the scenes folder, and the game's
// checks on those files that check-scenes runs (FrontEndChecks.cpp). Depends on engine/core and
// engine/scene.
#pragma once

#include <filesystem>

namespace hh {
class SceneManager;
}

namespace frontend {

inline constexpr const char* kFirstLoadingScene = "FirstLoading";

// Registers the four scenes with a runtime's scenes, from <scenesDir>/<name>.json.
void RegisterFrontEndScenes(hh::SceneManager& scenes, const std::filesystem::path& scenesDir);

}  // namespace frontend
