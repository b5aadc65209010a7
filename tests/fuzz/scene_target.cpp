// Scene files: the document's shape and templates, then the whole check the loader makes before a
// scene may run (every component of the game created off any scene, its fields read, references
// resolved) and the game's own checks. A file must be refused with faults, never half-read.
#include "engine/context/engine.h"
#include "engine/scene/scene_document.h"
#include "engine/scene/scene_file.h"
#include "tests/fuzz/fuzz_targets.h"

#include <filesystem>
#include <fstream>

namespace fuzz {

int Scene(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> faults;
  std::optional<hh::SceneDocument> document = hh::SceneDocument::Parse(text, "fuzz.json", faults);
  if (!document) {
    Require(!faults.empty(), "a refused scene names no fault");
    return 0;
  }
  for (const hh::ObjectDoc* object : document->Objects()) document->Find(object->path);

  std::filesystem::path file = std::filesystem::path(ScratchDir()) / "scene.json";
  std::ofstream(file, std::ios::binary) << text;
  {
    hh::Engine engine;  // each input is checked in a fresh context
    hh::CheckSceneFile(file.string());
  }
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return 0;
}

}  // namespace fuzz
