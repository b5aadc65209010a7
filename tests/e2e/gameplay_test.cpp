#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

using e2e::Json;

namespace {

const std::string kToFirstLevel = e2e::StepsToLevel(1) + R"(
  {"wait": 12.0, "tap": "PauseButton"},)";

TEST(Gameplay, PauseFreezesPlayAndResumeRestartsIt) {
  e2e::DataDir data;
  auto run = e2e::Run(data, "[" + kToFirstLevel + R"(
    {"wait": 1.0, "tap": "AdCloseButton"},
    {"wait": 1.0, "tap": "ResumeButton"},
    {"wait": 1.0, "quit": true}])");
  ASSERT_EQ(run.status, 0) << run.errors;
  double paused = run.TimeOf({{"type", "analytics"}, {"kind", "custom"}, {"name", "GamePaused"}});
  ASSERT_GT(paused, 0);
  auto scales = run.All({{"type", "timescale"}});
  bool sawPause = false, sawResume = false;
  for (const Json& s : scales) {
    double t = s["t"].get<double>(), v = s["value"].get<double>();
    if (t >= paused - 0.05 && std::abs(v - 0.0001) < 1e-6) sawPause = true;
    if (sawPause && t > paused && v == 1.0) sawResume = true;
  }
  EXPECT_TRUE(sawPause);
  EXPECT_TRUE(sawResume);
  // Resuming reports the level start again and asks for the gameplay banner again.
  EXPECT_EQ(run.All({{"type", "analytics"}, {"kind", "custom"}, {"name", "Game Play Start"}}).size(), 2u);
  EXPECT_TRUE(run.Has({{"type", "ad"}, {"call", "show"}, {"format", "interstitial"}, {"unit", "hushhouse-interstitial-high"}}));
}

// The interstitial that choosing a level brings up stands over the start of the intro: while it is up
// the game stands still, and the intro and then the countdown run from its close. Left standing at
// the start, the player meets the offer the whole intro and 89 ticks after the close, not earlier.
TEST(Gameplay, TheLevelsInterstitialHoldsTheIntroUntilItCloses) {
  e2e::DataDir data;
  std::string steps = e2e::StepsToLevel(1);
  steps.replace(steps.rfind(R"({"wait": 0.2, "tap": "AdCloseButton"})"), std::string::npos,
                R"({"wait": 4.0, "tap": "AdCloseButton"},)");
  auto run = e2e::Run(data, "[" + steps + R"(
    {"until": {"type": "log", "text": "Rewarded [anel Active"}, "timeout": 130},
    {"wait": 0.5, "quit": true}])", {}, 200);
  ASSERT_EQ(run.status, 0) << run.errors;
  double closed = -1;
  for (const Json& e : run.All({{"type", "ad"}, {"event", "closed"}, {"format", "interstitial"}})) closed = e["t"];
  const double offer = run.TimeOf({{"type", "log"}, {"text", "Rewarded [anel Active"}});
  ASSERT_GT(closed, 0);
  // Each tick is a second and at most two frames; an intro run under the ad would bring the offer
  // the ad's 4 s sooner.
  EXPECT_GT(offer - closed, 11.2 + 89);
  EXPECT_LT(offer - closed, 11.2 + 89 * (1 + 2.0 / 60) + 0.2);
}

}  // namespace
