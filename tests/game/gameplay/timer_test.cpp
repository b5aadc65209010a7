#include <vector>

#include "engine/core/time.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/test_engine.h"

namespace {

constexpr hh::Color kRed{1, 0, 0, 1};

class TimerTest : public GameplayTest {
 protected:
  // Plays level 1 (5.4 s intro) with this time limit up to the frame the timer appears.
  void StartWith(float limit) {
    Load(1);
    level->GameLevels[1].Time = limit;
    RunIntro();
  }
  // Each text the display takes while `seconds` of real time pass, in order, the current one first.
  std::vector<std::string> Watch(double seconds) {
    std::vector<std::string> seen{Shown()};
    for (double t = 0; t < seconds; t += kFrame) {
      rt.Step(kFrame);
      if (Shown() != seen.back()) seen.push_back(Shown());
    }
    return seen;
  }
  static std::vector<std::string> Countdown(int from, int to) {
    std::vector<std::string> out;
    for (int s = from; s >= to; --s) out.push_back(TimerScript::Format(float(s)));
    return out;
  }
  bool OfferOpen() const { return ui->WatchVideoPannel->ActiveSelf(); }
};

TEST(TimerFormat, ShowsWholeMinutesAndSecondsWithTwoDigitsAtLeast) {
  const std::pair<float, const char*> cases[] = {{125, "02:05"}, {9, "00:09"}, {6000, "100:00"}, {59, "00:59"},
                                                 {79, "01:19"},  {0, "00:00"}, {-1, "-01:-01"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(TimerScript::Format(seconds), text) << seconds;
}

// Each tick is one second of game time plus the rest of the frame it ends in and the frame that
// starts the next one.
constexpr double kTick = 1.0 + 2 * (1.0 / 60.0);

TEST_F(TimerTest, SixtySecondsShow0059FirstCountToRedAndOfferOnce) {
  StartWith(60);
  EXPECT_EQ(Shown(), "00:59");
  const double start = hh::testing::World().time().RealNow();
  const std::vector<std::string> seen = Watch(58 * kTick - 0.5);
  EXPECT_EQ(seen, Countdown(59, 1));
  EXPECT_EQ(timer()->text->color, kRed);
  EXPECT_EQ(timer()->text1->color, kRed);
  EXPECT_EQ(timer()->text1->text, "00:01");
  EXPECT_FALSE(OfferOpen());
  ASSERT_TRUE(RunUntil([&] { return OfferOpen(); }, 2));
  EXPECT_NEAR(hh::testing::World().time().RealNow() - start, 59.0, 59 * (kTick - 1) + 0.05);
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
  EXPECT_FALSE(controls->ActiveSelf());
  EXPECT_EQ(Shown(), "00:01");
  EXPECT_EQ(fails, 0);
}

TEST_F(TimerTest, TurnsRedAt0009NotBefore) {
  StartWith(60);
  ASSERT_TRUE(RunUntil([&] { return Shown() == "00:10"; }, 60));
  EXPECT_NE(timer()->text->color, kRed);
  ASSERT_TRUE(RunUntil([&] { return Shown() == "00:09"; }, 2));
  EXPECT_EQ(timer()->text->color, kRed);
  EXPECT_EQ(timer()->text1->color, kRed);
}

TEST_F(TimerTest, ShortLimitsOfferAfterOneSecondOrNeverEnd) {
  StartWith(2);
  EXPECT_EQ(Shown(), "00:01");
  rt.RunFor(0.9);
  EXPECT_FALSE(OfferOpen());
  rt.RunFor(0.2);
  EXPECT_TRUE(OfferOpen());

  SetUp();
  StartWith(1);
  EXPECT_EQ(Shown(), "00:00");
  rt.RunFor(5);
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(fails, 0);
}

// The 80 s of the reward are a fresh start: both labels leave the red for the colours the scene gave
// them, and turn red again below ten seconds.
TEST_F(TimerTest, Shows0119AfterRewardInItsOwnColoursThenFailsWithoutSecondOffer) {
  Load(1);
  level->GameLevels[1].Time = 2;
  const hh::Color calm{0.87f, 0.9f, 1, 1}, gold{0.95f, 0.8f, 0.3f, 1};
  Named("TimerText")->GetComponent<hh::Text>()->color = calm;  // the timer registers once shown
  Named("TimerText1")->GetComponent<hh::Text>()->color = gold;
  RunIntro();
  rt.RunFor(1.1);
  ASSERT_TRUE(OfferOpen());
  EXPECT_EQ(timer()->text->color, kRed);
  manager->OnWatchVideoReward();
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
  EXPECT_TRUE(controls->ActiveSelf());
  rt.Step(kFrame);
  EXPECT_EQ(Shown(), "01:19");
  EXPECT_EQ(timer()->text->color, calm);
  EXPECT_EQ(timer()->text1->color, gold);
  const double rewarded = hh::testing::World().time().RealNow();
  ASSERT_TRUE(RunUntil([&] { return Shown() == "00:09"; }, 75));
  EXPECT_EQ(timer()->text->color, kRed);
  EXPECT_EQ(timer()->text1->color, kRed);
  ASSERT_TRUE(RunUntil([&] { return fails == 1; }, 85));
  EXPECT_NEAR(hh::testing::World().time().RealNow() - rewarded, 79.0, 79 * (kTick - 1) + 0.05);
  EXPECT_EQ(Shown(), "00:01");
  EXPECT_TRUE(ui->LevelFailedPannel->ActiveSelf());
  EXPECT_FALSE(OfferOpen());
}

TEST_F(TimerTest, FinishTriggerStopsTheCountWhereItStands) {
  StartWith(10);
  ASSERT_TRUE(RunUntil([&] { return Shown() == "00:05"; }, 6));
  timer()->LevelCompleteOrFailed = true;
  rt.RunFor(10);
  EXPECT_EQ(Shown(), "00:05");
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(fails, 0);
}

TEST_F(TimerTest, StopDuringTheLastSecondStillOpensTheOffer) {
  StartWith(3);
  rt.RunFor(1.2);
  ASSERT_EQ(Shown(), "00:01");
  timer()->LevelCompleteOrFailed = true;
  rt.RunFor(1.0);
  EXPECT_TRUE(OfferOpen());
}

TEST_F(TimerTest, PauseStretchesTheRunningTick) {
  StartWith(60);
  ui->OnGamePausePannelShow();
  rt.RunFor(100);
  EXPECT_EQ(Shown(), "00:59");
  ui->OnGameResume();
  rt.RunFor(1.1);
  EXPECT_EQ(Shown(), "00:58");
}

}  // namespace
