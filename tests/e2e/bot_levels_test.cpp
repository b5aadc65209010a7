// The automated player on the real game: every level won from level selection, and one loss by a
// catch. HUSHHOUSE_BOT_SEED picks another seed for local runs.
#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using e2e::Json;

namespace {

// Until the app hands script "bot" steps to the automated player, the runs have nothing to test.
bool BotMissing(const e2e::GameRun& run) { return run.errors.find("not available in this build") != std::string::npos; }

bool HaveGameplayScene() { return std::filesystem::exists(HH_SOURCE_DIR "/assets/scenes/GamePlay.json"); }

std::vector<std::string> SeedArgs() {
  const char* seed = std::getenv("HUSHHOUSE_BOT_SEED");
  return seed ? std::vector<std::string>{"--seed", seed} : std::vector<std::string>{};
}

// A store in which every level is open, as after winning the first seven.
void OpenAllLevels(const e2e::DataDir& data) {
  std::filesystem::create_directories(data.Path() / "data");
  Json gameData = {{"LevelCompleted", 7}};
  std::ofstream(data.Path() / "data" / "prefs.json") << Json{{"GameData", gameData.dump()}}.dump();
}

// From the first screen to the level's start through the menus, then the bot.
std::string PlayLevel(int index, const std::string& bot, double timeout) {
  Json script = Json::array({
      {{"until", {{"type", "scene"}, {"name", "MainMenu"}}}, {"timeout", 20}},
      {{"wait", 1}, {"tap", "PlayButton"}},
      {{"until", {{"type", "scene"}, {"name", "LevelSelection"}}}, {"timeout", 10}},
      {{"wait", 1}, {"tap", "Level" + std::to_string(index + 1)}},
      {{"until", {{"type", "scene"}, {"name", "GamePlay"}}}, {"timeout", 10}},
      {{"bot", bot}, {"timeout", timeout}},
      {{"wait", 1}, {"quit", true}},
  });
  return script.dump();
}

class BotLevel : public ::testing::TestWithParam<int> {};

TEST_P(BotLevel, IsWonFromLevelSelection) {
  if (!HaveGameplayScene()) GTEST_SKIP() << "no gameplay scene yet";
  const int index = GetParam();
  e2e::DataDir data;
  OpenAllLevels(data);
  auto run = e2e::Run(data, PlayLevel(index, "win", 280), SeedArgs(), 330);
  if (BotMissing(run)) GTEST_SKIP() << "the automated player is not wired into the app";
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(run.Has({{"type", "outcome"}, {"result", "complete"}, {"level", index}}));
  EXPECT_FALSE(run.Has({{"type", "outcome"}, {"result", "failed"}}));
  // Only the level whose finish leaves the player in play may end in a catch that still wins.
  if (index != 4) {
    EXPECT_FALSE(run.Has({{"type", "log"}, {"text", "Catched"}})) << "caught on the way to a win";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BotLevel, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "Index" + std::to_string(info.param); });

TEST(BotLoss, WalkingIntoTheEnemyIsACatchAndTheFailedPanel) {
  if (!HaveGameplayScene()) GTEST_SKIP() << "no gameplay scene yet";
  e2e::DataDir data;
  OpenAllLevels(data);
  auto run = e2e::Run(data, PlayLevel(1, "lose", 120), SeedArgs(), 180);
  if (BotMissing(run)) GTEST_SKIP() << "the automated player is not wired into the app";
  ASSERT_EQ(run.status, 0) << run.errors;
  double caught = run.TimeOf({{"type", "log"}, {"text", "Catched"}});
  double failed = run.TimeOf({{"type", "outcome"}, {"result", "failed"}, {"level", 1}});
  ASSERT_GE(caught, 0);
  EXPECT_NEAR(failed - caught, 5.5, 0.2);  // the catch's real-time wait before the panel
}

}  // namespace
