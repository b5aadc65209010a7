// Writes scene files for a test into a fresh folder of the temporary folder, removed with the object.
#pragma once

#include "tests/support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <string>

class SceneFiles {
 public:
  std::string Write(const std::string& name, const std::string& text) const {
    std::string path = (dir_.Path() / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::string Dir() const { return dir_.Path().string(); }

 private:
  hh::testing::ScratchDir dir_{"hh-scene-files"};
};
