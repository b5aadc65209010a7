/*
 * Plays scripts against a game with no stored progress and checks the timed way from the first
 * screen to level selection, and how unusable scripts end. Each test hands its script to e2e::Run
 * with a new DataDir, then queries the recorded events by pattern. TimeOf gives -1 for an event
 * that never came, so the timeline checks fail on a missing event as well as on a late one.
 */
#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

using e2e::Json;

namespace {

constexpr double kTick = 0.1;  // slack for frame boundaries, seconds

TEST(FirstRun, LoadingTimelineThenMenuThenLevelSelectionWithOnlyTheFirstLevelOpen) {
  e2e::DataDir data;
  auto run = e2e::Run(data, R"([
    {"until": {"type": "scene", "name": "MainMenu"}, "timeout": 15},
    {"wait": 1, "tap": "PlayButton"},
    {"until": {"type": "scene", "name": "LevelSelection"}, "timeout": 10},
    {"wait": 0.5, "tap": "Level2"},
    {"wait": 1.5, "quit": true}
  ])");
  ASSERT_EQ(run.status, 0) << run.errors;

  EXPECT_NEAR(run.TimeOf({{"type", "scene"}, {"name", "FirstLoading"}}), 0.0, kTick);
  EXPECT_NEAR(run.TimeOf({{"type", "ad"}, {"call", "load"}}), 2.0, kTick);
  EXPECT_NEAR(run.TimeOf({{"type", "analytics"}, {"kind", "custom"}, {"name", "First Loading"}}), 3.0, kTick);
  EXPECT_NEAR(run.TimeOf({{"type", "ad"}, {"call", "show"}, {"format", "banner"}}), 3.0, kTick);
  EXPECT_NEAR(run.TimeOf({{"type", "ad"}, {"call", "show"}, {"format", "bigbanner"}}), 3.0, kTick);
  double menu = run.TimeOf({{"type", "scene"}, {"name", "MainMenu"}});
  EXPECT_NEAR(menu, 10.0, 0.2);

  double loading = run.TimeOf({{"type", "scene"}, {"name", "Loading2"}});
  double selection = run.TimeOf({{"type", "scene"}, {"name", "LevelSelection"}});
  EXPECT_GT(loading, menu);
  EXPECT_NEAR(selection - loading, 3.0, 0.2);  // the loading scene's real-time wait on the way to selection
  // The locked second level does not react: no second pass through the loading scene.
  EXPECT_EQ(run.All({{"type", "scene"}, {"name", "Loading2"}}).size(), 1u);
  EXPECT_TRUE(run.Has({{"type", "prefs"}, {"key", "LevelReached"}}));
}

TEST(FirstRun, AScriptNamingNoControlEndsWithStatusOneAndSaysWhichStep) {
  e2e::DataDir data;
  // Steps are counted from 1 in the error, so the only step here is "step 1".
  auto run = e2e::Run(data, R"([{"wait": 0.5, "tap": "NoSuchButton"}])");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("script step 1"), std::string::npos) << run.errors;
}

TEST(FirstRun, AScriptNestedTooDeeplyIsRefusedWithStatusOneBeforeAnythingRuns) {
  e2e::DataDir data;
  const int levels = 100000;
  // Builds 100000 opening brackets and as many closing ones: well-formed JSON, so it is the depth
  // that must be refused and not the syntax.
  const std::string deep = std::string(levels, '[') + std::string(levels, ']');
  auto run = e2e::Run(data, R"([{"wait": 0.1}, {"until": {"type": )" + deep + "}}]");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("script step 2: lists and objects nest deeper than"), std::string::npos) << run.errors;
  // Step 1 is a valid wait, so an empty event list shows that the whole script is checked before
  // its first step runs.
  EXPECT_TRUE(run.events.empty()) << "nothing started";
}

}  // namespace
