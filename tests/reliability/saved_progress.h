// Reading back what progress_saver left on disk, the way the game's next start would, and the checks
// the reliability tests make of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace reliability {

struct SavedProgress {
  bool exists = false;
  std::optional<int> record;  // i when the file holds exactly Record(i)
  std::string fault;          // why the file is not a whole record; empty when it is one
};

// Parses dir/prefs.json with the store's own loader (which would set a broken file aside and log an
// error) and reads the progress record under "GameData" as the game does.
SavedProgress ReadSavedProgress(const std::filesystem::path& dir);

std::string ReadBytes(const std::filesystem::path& file);

// The number from a progress_saver line such as "saved 12" when the line starts with `word`.
std::optional<int> NumberAfter(const std::string& line, const std::string& word);

}  // namespace reliability
