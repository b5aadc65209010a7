// The level's navigation cache damaged on the device between two runs: a polygon count changed with
// the file's header left intact, bytes flipped, the file cut short. The level starts, bakes again
// (saying why), the keeper walks it to a win, and the file is whole again.
#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

using e2e::Json;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string PlayLevelOne() {
  return Json::array({
                         {{"until", {{"type", "scene"}, {"name", "MainMenu"}}}, {"timeout", 20}},
                         {{"wait", 1}, {"tap", "PlayButton"}},
                         {{"until", {{"type", "scene"}, {"name", "LevelSelection"}}}, {"timeout", 10}},
                         {{"wait", 0.5}, {"tap", "AdCloseButton"}},
                         {{"wait", 0.5}, {"tap", "Level1"}},
                         {{"until", {{"type", "scene"}, {"name", "GamePlay"}}}, {"timeout", 10}},
                         {{"bot", "win"}, {"timeout", 280}},
                         {{"wait", 1}, {"quit", true}},
                     })
      .dump();
}

struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;
};

// The game keeps its bakes in the user's cache folder: this test's own, inside its data folder.
class CacheFolder {
 public:
  explicit CacheFolder(const fs::path& dir) : dir_(dir) {
    if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
    setenv("XDG_CACHE_HOME", dir.c_str(), 1);
  }
  ~CacheFolder() {
    if (old_) setenv("XDG_CACHE_HOME", old_->c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
  }
  fs::path Bakes() const { return dir_ / "hushhouse"; }

 private:
  fs::path dir_;
  std::optional<std::string> old_;
};

TEST(NavigationCache, ADamagedCacheIsBakedAgainAndTheLevelIsWon) {
  e2e::DataDir data;
  const CacheFolder cache(data.Path() / "cache");
  auto first = e2e::Run(data, PlayLevelOne(), {"--seed", "11"}, 330);
  ASSERT_EQ(first.status, 0) << first.errors;
  ASSERT_TRUE(first.Has({{"type", "outcome"}, {"result", "complete"}, {"level", 0}}));
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(cache.Bakes()))
    if (entry.path().filename().string().rfind("navmesh-", 0) == 0) files.push_back(entry.path());
  ASSERT_FALSE(files.empty());
  std::vector<std::string> sound;
  for (const fs::path& file : files) sound.push_back(ReadAll(file));

  const std::vector<Damage> damages = {
      // The file's header (32 bytes), the grid (28), the tile count and size, then the tile's header,
      // whose seventh number is its polygon count.
      {"a polygon count changed, the header intact",
       [](std::string& b) {
         const int count = 100000;
         std::memcpy(b.data() + 32 + 28 + 4 + 4 + 6 * 4, &count, sizeof count);
       }},
      {"bytes flipped", [](std::string& b) { b[b.size() / 3] ^= 0x5a, b[b.size() / 2] ^= 0x01; }},
      {"cut short", [](std::string& b) { b.resize(b.size() * 2 / 3); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    for (size_t i = 0; i < files.size(); ++i) {
      std::string bytes = sound[i];
      damage.apply(bytes);
      std::ofstream(files[i], std::ios::binary | std::ios::trunc) << bytes;
    }
    auto run = e2e::Run(data, PlayLevelOne(), {"--seed", "11"}, 330);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Has({{"type", "outcome"}, {"result", "complete"}, {"level", 0}}));
    bool refused = false;
    for (const Json& line : run.All({{"type", "log"}, {"level", "warning"}}))
      refused = refused || line.value("text", "").find("is refused") != std::string::npos;
    EXPECT_TRUE(refused) << "the log says the cache was refused";
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadAll(files[i]), sound[i]) << files[i];
  }
}

}  // namespace
