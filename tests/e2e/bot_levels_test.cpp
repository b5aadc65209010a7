// The automated player on the real game: every level won from level selection, one loss by a catch,
// and the whole game from the first screen to the quit. Each run has a fixed seed (the bot's pause
// when play begins comes from it); HUSHHOUSE_BOT_SEED picks another for local runs.
#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using e2e::Json;

namespace {

std::vector<std::string> SeedArgs(int fixed) {
  const char* seed = std::getenv("HUSHHOUSE_BOT_SEED");
  return {"--seed", seed ? std::string(seed) : std::to_string(fixed)};
}

// A store in which every level is open, as after winning the first seven.
void OpenAllLevels(const e2e::DataDir& data) {
  std::filesystem::create_directories(data.Path() / "data");
  Json gameData = {{"LevelCompleted", 7}};
  std::ofstream(data.Path() / "data" / "prefs.json") << Json{{"GameData", gameData.dump()}}.dump();
}

// From the first screen to the level's start through the menus, closing the interstitial that Play
// brings up, then the bot (which closes any later ad itself).
std::string PlayLevel(int index, const std::string& bot, double timeout) {
  Json script = Json::array({
      {{"until", {{"type", "scene"}, {"name", "MainMenu"}}}, {"timeout", 20}},
      {{"wait", 1}, {"tap", "PlayButton"}},
      {{"until", {{"type", "scene"}, {"name", "LevelSelection"}}}, {"timeout", 10}},
      {{"wait", 0.5}, {"tap", "AdCloseButton"}},
      {{"wait", 0.5}, {"tap", "Level" + std::to_string(index + 1)}},
      {{"until", {{"type", "scene"}, {"name", "GamePlay"}}}, {"timeout", 10}},
      {{"bot", bot}, {"timeout", timeout}},
      {{"wait", 1}, {"quit", true}},
  });
  return script.dump();
}

int Count(const e2e::GameRun& run, const Json& pattern) { return static_cast<int>(run.All(pattern).size()); }

class BotLevel : public ::testing::TestWithParam<int> {};

TEST_P(BotLevel, IsWonFromLevelSelection) {
  const int index = GetParam();
  e2e::DataDir data;
  OpenAllLevels(data);
  auto run = e2e::Run(data, PlayLevel(index, "win", 280), SeedArgs(11 + index), 330);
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
  e2e::DataDir data;
  OpenAllLevels(data);
  auto run = e2e::Run(data, PlayLevel(1, "lose", 120), SeedArgs(5), 180);
  ASSERT_EQ(run.status, 0) << run.errors;
  double caught = run.TimeOf({{"type", "log"}, {"text", "Catched"}});
  double failed = run.TimeOf({{"type", "outcome"}, {"result", "failed"}, {"level", 1}});
  ASSERT_GE(caught, 0);
  EXPECT_NEAR(failed - caught, 5.5, 0.2);  // the catch's real-time wait before the panel
  EXPECT_FALSE(run.Has({{"type", "outcome"}, {"result", "complete"}}));
}

// With no video filling anywhere, the shortest level is left to run out while the player stands at
// the start; on the offer the bot presses WATCH VIDEO, gets nothing, declines, and the level fails.
TEST(BotOffer, DeclinedWhenNoVideoFillsThenTheFailedPanel) {
  e2e::DataDir data;
  OpenAllLevels(data);
  const auto sim = data.Path() / "ads-sim.json";
  std::ofstream(sim) << R"({"default":{"fill":false}})";
  Json script = Json::array({
      {{"until", {{"type", "scene"}, {"name", "MainMenu"}}}, {"timeout", 20}},
      {{"wait", 1}, {"tap", "PlayButton"}},
      {{"until", {{"type", "scene"}, {"name", "LevelSelection"}}}, {"timeout", 10}},
      {{"wait", 0.5}, {"tap", "Level2"}},
      {{"until", {{"type", "log"}, {"text", "Rewarded [anel Active"}}}, {"timeout", 90}},
      {{"bot", "lose"}, {"timeout", 20}},
      {{"wait", 1}, {"quit", true}},
  });
  std::vector<std::string> extra = SeedArgs(7);
  extra.insert(extra.end(), {"--ads-sim", sim.string()});
  auto run = e2e::Run(data, script.dump(), extra, 150);
  ASSERT_EQ(run.status, 0) << run.errors;
  double offered = run.TimeOf({{"type", "log"}, {"text", "Rewarded [anel Active"}});
  double failed = run.TimeOf({{"type", "outcome"}, {"result", "failed"}, {"level", 1}});
  ASSERT_GE(offered, 0);
  EXPECT_GT(failed - offered, 2.5) << "declined before WATCH VIDEO was given its chance";
  EXPECT_LT(failed - offered, 10);
  EXPECT_FALSE(run.Has({{"type", "log"}, {"text", "Catched"}}));
  EXPECT_FALSE(run.Has({{"type", "outcome"}, {"result", "complete"}}));
}

TEST(BotWholeGame, WinsEveryLevelInOrderFromTheFirstScreenThenQuits) {
  e2e::DataDir data;
  // The script only watches; the bot plays and quits. A run that does not quit meets the long wait.
  Json script = Json::array({
      {{"until", {{"type", "outcome"}, {"result", "complete"}, {"level", 7}}}, {"timeout", 1100}},
      {{"wait", 120}},
  });
  std::vector<std::string> extra = SeedArgs(3);
  extra.push_back("--bot");
  auto run = e2e::Run(data, script.dump(), extra, 1300);
  ASSERT_EQ(run.status, 0) << run.errors;
  double previous = 0;
  for (int level = 0; level < 8; ++level) {
    SCOPED_TRACE("level index " + std::to_string(level));
    double won = run.TimeOf({{"type", "outcome"}, {"result", "complete"}, {"level", level}});
    ASSERT_GT(won, previous) << "not won, or won out of order";
    previous = won;
  }
  EXPECT_EQ(Count(run, {{"type", "outcome"}, {"result", "failed"}}), 0);
  ASSERT_FALSE(run.events.empty());
  EXPECT_LT(run.events.back()["t"].get<double>(), previous + 60) << "the bot did not quit after the last level";
}

}  // namespace
