// Runs the game executable headless with a script and reads back its event stream.
#pragma once

#include "tests/support/scratch_dir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Json = nlohmann::json;

struct GameRun {
  int status = -1;
  std::vector<Json> events;
  std::string errors;  // standard error

  // Events whose keys include every key of pattern, in order.
  std::vector<Json> All(const Json& pattern) const;
  std::optional<Json> First(const Json& pattern) const;
  // "t" of the first match, or -1.
  double TimeOf(const Json& pattern) const;
  bool Has(const Json& pattern) const { return First(pattern).has_value(); }
};

// A fresh data directory of its own for each test, kept between the runs of that test and removed
// with the object.
class DataDir {
 public:
  const std::filesystem::path& Path() const { return dir_.Path(); }
  // Forgets what the game stored, as a fresh install would.
  void ClearGameData() const { std::filesystem::remove_all(Path() / "data"); }

 private:
  hh::testing::ScratchDir dir_{"hushhouse-e2e"};
};

// Script steps (without the brackets, with a trailing comma) from the first screen to the first frames
// of play in level `number` (1 to 8), closing the test ads that Play and the level button show.
std::string StepsToLevel(int number);

// The game run with exactly `args` (no common options), its standard output and error kept.
struct CommandRun {
  int status = -1;  // exit status, or 128 + signal
  std::string out, err;
};
CommandRun RunCommand(const DataDir& data, const std::vector<std::string>& args);

// `script` is the JSON text of the script; extra arguments go after the common ones.
GameRun Run(const DataDir& data, const std::string& script, std::vector<std::string> extra = {},
            double seconds = 120);

}  // namespace e2e
