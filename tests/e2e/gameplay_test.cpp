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

}  // namespace
