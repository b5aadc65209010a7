// The real game on a read-only data directory: every save it makes on the way from the first screen
// to level selection and at quit fails with an error in the log (so does the analytics file), the
// game plays on to its end, and the stored progress stays as it was, byte for byte.
#include "tests/reliability/child_process.h"
#include "tests/reliability/saved_progress.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kSetpriv = "/usr/bin/setpriv";

TEST(ReadOnlyData, TheGamePlaysOnAndTheStoredProgressStaysWhole) {
  // Root writes regardless of permissions: the game then runs as root without the capability that
  // overrides them. It stays root (not another user) so that it can still reach the executable,
  // its libraries and the scenes wherever the checkout lives, a folder only root may enter included.
  bool asRoot = geteuid() == 0;
  if (asRoot && !fs::exists(kSetpriv)) GTEST_SKIP() << "running as root without setpriv";
  hh::testing::ScratchDir scratch("hushhouse-readonly");  // removed pass or fail, read-only folder and all
  const fs::path& root = scratch.Path();
  fs::path data = root / "data";
  fs::create_directories(data);
  fs::permissions(root, fs::perms::all);
  Json progress = {{"LevelCompleted", 2}, {"Coins", 0}, {"TotalScores", 0}, {"PlayerName", nullptr},
                   {"SetPlayerName", false}, {"FirstTime", false}, {"FirstTimePlayingGamePlay", false}};
  // Compact, unlike the store's own layout, so that any rewrite would show in the bytes.
  std::ofstream(data / "prefs.json") << Json{{"GameData", progress.dump()}, {"LevelReached", 2}}.dump();
  std::string before = reliability::ReadBytes(data / "prefs.json");
  std::ofstream(root / "script.json") << R"([
    {"until": {"type": "scene", "name": "MainMenu"}, "timeout": 30},
    {"wait": 1, "tap": "PlayButton"},
    {"until": {"type": "scene", "name": "LevelSelection"}, "timeout": 15},
    {"wait": 1, "quit": true}])";
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  std::vector<std::string> args;
  if (asRoot) args = {kSetpriv, "--bounding-set", "-dac_override"};
  for (std::string a : {std::string(HH_GAME_EXE), std::string("--headless"), std::string("--data-dir"), data.string(),
                        std::string("--events"), (root / "events.jsonl").string(), std::string("--script"),
                        (root / "script.json").string(), std::string("--seconds"), std::string("120")})
    args.push_back(a);
  reliability::ChildProcess game(args, root / "stderr.txt");
  game.Drain();
  int status = game.Wait();

  std::vector<Json> events;
  std::ifstream in(root / "events.jsonl");
  for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line, nullptr, false));
  int refused = 0;
  bool levelSelection = false;
  for (const Json& e : events) {
    if (e.value("type", "") == "scene" && e.value("name", "") == "LevelSelection") levelSelection = true;
    if (e.value("type", "") != "log" || e.value("level", "") != "error") continue;
    std::string text = e.value("text", "");
    if (text.find("Preference store not saved") != std::string::npos) {
      ++refused;
    } else if (text.find("Analytics events cannot be written") == std::string::npos) {
      // The analytics file lives in the same directory; anything else is not this case's doing.
      ADD_FAILURE() << "unexpected error: " << text;
    }
  }
  EXPECT_EQ(status, 0) << reliability::ReadBytes(root / "stderr.txt");
  EXPECT_TRUE(levelSelection) << "the game did not play on to level selection";
  EXPECT_GE(refused, 1) << "no save was refused with an error";
  EXPECT_TRUE(reliability::ReadBytes(data / "prefs.json") == before) << "the stored file changed";
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << "a file was left behind";
}

}  // namespace
