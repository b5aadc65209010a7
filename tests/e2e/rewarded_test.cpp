/*
 * Checks both ways out of the video offer that opens when the first level's countdown runs out:
 * watched to the end, or skipped and then declined. Both scripts share the steps up to the tap on
 * the video button and differ only after it. The results are read from the times and counts of the
 * ad and outcome events.
 */
#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

using e2e::Json;

namespace {

// The first level played without moving until the countdown runs out and the video offer opens.
const std::string kToTheOffer = e2e::StepsToLevel(1) + R"(
  {"until": {"type": "timescale", "value": 0.0001}, "timeout": 130},
  {"wait": 2, "tap": "WatchVideoButton"},)";

TEST(RewardedVideo, WatchedToTheEndGivesEightySecondsOnce) {
  e2e::DataDir data;
  auto run = e2e::Run(data, "[" + kToTheOffer + R"(
    {"until": {"type": "outcome"}, "timeout": 130},
    {"wait": 0.5, "quit": true}])", {}, 300);
  ASSERT_EQ(run.status, 0) << run.errors;
  auto rewards = run.All({{"type", "ad"}, {"event", "reward"}});
  // Must stop the test on failure, since the first reward is read just below.
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(run.All({{"type", "log"}, {"text", "Watch Video Successfully"}}).size(), 1u);
  double rewarded = rewards[0]["t"].get<double>();
  double failed = run.TimeOf({{"type", "outcome"}, {"result", "failed"}});
  // A reward at 100 s puts the failure between 179 s and 181 s.
  EXPECT_NEAR(failed - rewarded, 80.0, 1.0);  // the second expiry: no second offer
}

TEST(RewardedVideo, SkippedGivesNothingAndTheOfferWaitsForTheDecline) {
  e2e::DataDir data;
  auto run = e2e::Run(data, "[" + kToTheOffer + R"(
    {"wait": 1, "tap": "AdSkipButton"},
    {"wait": 3, "tap": "NoThanksButton"},
    {"until": {"type": "outcome"}, "timeout": 10},
    {"wait": 0.5, "quit": true}])", {}, 300);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(run.Has({{"type", "ad"}, {"event", "reward"}}));
  EXPECT_TRUE(run.Has({{"type", "ad"}, {"event", "closed"}, {"format", "rewarded"}}));
  double skipped = run.TimeOf({{"type", "ad"}, {"event", "closed"}, {"format", "rewarded"}});
  double failed = run.TimeOf({{"type", "outcome"}, {"result", "failed"}});
  // The decline is tapped 3 s after the skip, so 2.5 leaves half a second of slack for the ad's
  // closing.
  EXPECT_GT(failed, skipped + 2.5);  // nothing happened until the player declined
}

}  // namespace
