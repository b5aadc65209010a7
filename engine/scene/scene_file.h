// Scene files: loading a scene from its JSON file (see scene_document.h for the shape), checking
// files without running any component, and the game's own checks on the document.
//
//   runtime.Scenes().Register("MainMenu", FileSceneBuilder("assets/scenes/MainMenu.json"));
//
// Loading is two passes: every object and component is created and its fields read, then object
// and component references are resolved. A file with any fault is refused whole; each fault is a
// line naming the file, object, component and field. Depends on core and nlohmann/json.
#pragma once

#include "engine/core/scene.h"
#include "engine/scene/scene_document.h"

#include <functional>
#include <string>
#include <vector>

namespace hh {

// Fills `scene`, which must be the scene the runtime is building (so nothing runs while it fills).
// Returns false on any fault, after logging each fault as an error and adding it to `faults`.
bool LoadSceneFile(const std::string& path, Scene& scene, std::vector<std::string>* faults = nullptr);
SceneManager::Builder FileSceneBuilder(std::string path);

// Expectations the game adds on top of the loader's own checks (level table sizes and the like).
class SceneChecks {
 public:
  using Check = std::function<void(const SceneDocument&, std::vector<std::string>& faults)>;
  static int Add(Check check);
  static void Remove(int id);
  static void Run(const SceneDocument& document, std::vector<std::string>& faults);
};

// Every fault the loader would refuse the file for, then those of the added checks. Components are
// created and their fields read, off any scene, but no lifecycle step of theirs runs.
std::vector<std::string> CheckSceneFile(const std::string& path);

// Every *.json in a folder, checked in name order.
struct SceneFolderCheck {
  std::string error;                // why the folder could not be checked (not a folder, no scene files)
  size_t files = 0;                 // scene files checked
  std::vector<std::string> faults;  // of every file, in file order
  bool Passed() const { return error.empty() && faults.empty(); }
};
SceneFolderCheck CheckSceneFolder(const std::string& dir);

}  // namespace hh
