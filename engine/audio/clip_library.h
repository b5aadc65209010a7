// ClipLibrary: the game's clips by name ("button_click" -> <directory>/button_click.ogg when there is
// one, else button_click.wav), loaded on first ask and shared after. Scene files name clips this way
// ("clip": "button_click").
// Default directory: sounds/ in the game's asset folder (engine/platform/asset_dir.h).
#pragma once

#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <string>

namespace hh {

class ClipLibrary {
 public:
  static void SetDirectory(std::filesystem::path directory);  // forgets the clips loaded so far
  static const std::filesystem::path& Directory();

  // Null, with a logged error, for a name that is not a plain file name (letters, digits, '_', '-',
  // so a scene cannot reach outside the directory) or whose file cannot be read.
  static AudioClipPtr Find(const std::string& name);
};

}  // namespace hh
