/*
 * Plays scripted runs of the whole game and checks how a level ends, what is saved, and that a run
 * can be repeated exactly. Each script joins the shared steps into a level with the test's own
 * steps, and the checks read the events the run recorded once its exit status is known to be 0.
 * The win test keeps one data folder for two runs, so the second starts from the first one's save.
 * The determinism test clears the game data in between, so both runs start alike.
 */
#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

using e2e::Json;

namespace {

TEST(Outcome, ACatchOpensTheFailedPanelFiveAndAHalfRealSecondsLater) {
  e2e::DataDir data;
  auto run = e2e::Run(data, "[" + e2e::StepsToLevel(1) + R"(
    {"bot": "lose", "timeout": 200},
    {"wait": 0.5, "quit": true}])", {}, 400);
  ASSERT_EQ(run.status, 0) << run.errors;
  double failed = run.TimeOf({{"type", "outcome"}, {"result", "failed"}});
  ASSERT_GT(failed, 0);
  // The catch slows play to 0.4; the panel follows on real time.
  double caught = -1;
  // Keeps the last slow-down before the failure, so an earlier one does not count. With none
  // found, the value stays -1 and the assertion below stops the test.
  for (const Json& e : run.All({{"type", "timescale"}, {"value", 0.4}}))
    if (e["t"].get<double>() < failed) caught = e["t"].get<double>();
  ASSERT_GT(caught, 0) << "no catch before the failed panel";
  // A wait counted in slowed game time would take 5.5 / 0.4 = 13.75 s and fail here.
  EXPECT_NEAR(failed - caught, 5.5, 0.05);
}

TEST(Outcome, AWinIsSavedAndTheNextStartOpensTheNextLevel) {
  e2e::DataDir data;
  auto win = e2e::Run(data, "[" + e2e::StepsToLevel(1) + R"(
    {"bot": "win", "timeout": 300},
    {"wait": 0.5, "quit": true}])", {}, 500);
  ASSERT_EQ(win.status, 0) << win.errors;
  ASSERT_TRUE(win.Has({{"type", "outcome"}, {"result", "complete"}, {"level", 0}}));
  bool saved = false;
  // One matching save among possibly several is enough. The outcome counts levels from 0, while
  // the save holds 1 after the first win.
  for (const Json& e : win.All({{"type", "prefs"}, {"key", "GameData"}}))
    saved = saved || e["value"].get<std::string>().find("\"LevelCompleted\":1") != std::string::npos;
  EXPECT_TRUE(saved);

  // Same data directory: the second level is open now and leads into play.
  auto next = e2e::Run(data, "[" + e2e::StepsToLevel(2) + R"(
    {"wait": 1, "quit": true}])");
  ASSERT_EQ(next.status, 0) << next.errors;
  EXPECT_TRUE(next.Has({{"type", "scene"}, {"name", "GamePlay"}}));
  EXPECT_TRUE(next.Has({{"type", "analytics"}, {"kind", "custom"}, {"name", "Game Play Start"}}));
}

}  // namespace

namespace {

TEST(Determinism, TheSameScriptAndSeedGiveTheSameEventsAtTheSameTimes) {
  e2e::DataDir data;
  std::string script = "[" + e2e::StepsToLevel(1) + R"(
    {"move": [0.3, 1], "for": 3}, {"look": [40, 0]}, {"wait": 2, "quit": true}])";
  auto a = e2e::Run(data, script);
  data.ClearGameData();
  auto b = e2e::Run(data, script);
  ASSERT_EQ(a.status, 0) << a.errors;
  ASSERT_EQ(b.status, 0) << b.errors;
  // Equal sizes come first, as the loop indexes both lists by the first one's length.
  ASSERT_EQ(a.events.size(), b.events.size());
  for (size_t i = 0; i < a.events.size(); ++i) ASSERT_EQ(a.events[i], b.events[i]) << "event " << i;
}

}  // namespace
