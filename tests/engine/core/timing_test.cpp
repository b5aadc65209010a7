/*
 * Checks the clocks and what hangs on them: waits inside sequences, repeated calls, fixed steps
 * and the long-frame clamp. The Waiter component notes when its waits end, and the tests change
 * the scale or hold the clock, run for a span of seconds, and compare. Game time is scaled, held
 * and clamped; real time goes on regardless. The last test stands apart and checks the wall clock
 * against a fake platform.
 */
#include "engine/core/runtime.h"
#include "tests/support/fake_platform.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using namespace hh;

namespace {

class Waiter : public Component {
 public:
  // -1 means the wait has not ended, which is why the tests check for a value below zero. Both
  // times are read from the real clock, even for the game wait, so that the two can be compared.
  double gameDoneAt = -1, realDoneAt = -1;
  int ticks = 0, childSteps = 0;
  bool finished = false;

  Sequence GameWait(double s) {
    co_await Wait(s);
    gameDoneAt = hh::testing::World().time().RealNow();
  }
  Sequence RealWait(double s) {
    co_await WaitRealtime(s);
    realDoneAt = hh::testing::World().time().RealNow();
  }
  Sequence Child() {
    ++childSteps;
    co_await NextFrame();
    ++childSteps;
  }
  Sequence Parent() {
    co_await Child();
    finished = true;
  }
  void Tick() { ++ticks; }
};

class TimingTest : public ::testing::Test {
 protected:
  Runtime& rt = hh::testing::World();
};

TEST_F(TimingTest, GameWaitUnderPauseScaleIsTenThousandTimesSlowerThanRealWait) {
  auto* w = rt.CreateObject("w")->AddComponent<Waiter>();
  // This frame of 1/60 s passes before the waits begin, hence the extra 1/60 in the real wait's
  // expected end.
  rt.Step();
  hh::testing::World().time().SetScale(0.0001f);
  w->StartSequence(w->GameWait(0.001));  // 10 s of real time at this scale
  w->StartSequence(w->RealWait(5.5));
  rt.RunFor(5.6);
  EXPECT_NEAR(w->realDoneAt, 5.5 + 1.0 / 60, 1.0 / 30);
  EXPECT_LT(w->gameDoneAt, 0);
  // Together the runs make 10.2 s, just past the 10 s that the game wait needs.
  rt.RunFor(4.6);
  EXPECT_NEAR(w->gameDoneAt, 10.0, 0.05);
}

TEST_F(TimingTest, AHoldStopsGameTimeAndKeepsTheScaleForItsEnd) {
  auto* w = rt.CreateObject("W")->AddComponent<Waiter>();
  w->StartSequence(w->GameWait(1.0));
  w->StartSequence(w->RealWait(1.0));
  hh::testing::World().time().SetScale(0.5f);
  // Adds 0.125 s of game time at half scale, well short of the 1 s wait.
  rt.Step(0.25);
  hh::testing::World().time().SetHeld(true);
  const double gameAt = hh::testing::World().time().Now();
  rt.RunFor(3.0, 0.25);
  EXPECT_EQ(hh::testing::World().time().Now(), gameAt);
  EXPECT_EQ(hh::testing::World().time().Delta(), 0.0f);
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.5f);
  EXPECT_LT(w->gameDoneAt, 0);
  EXPECT_GT(w->realDoneAt, 0);  // real time goes on
  hh::testing::World().time().SetHeld(false);
  // Two real seconds at the restored scale give 1 s of game time. With the 0.125 s from before the
  // hold, the game wait is now over.
  rt.RunFor(2.0, 0.25);
  EXPECT_NEAR(hh::testing::World().time().Now() - gameAt, 1.0, 1e-6);
  EXPECT_GT(w->gameDoneAt, 0);
}

TEST_F(TimingTest, SequencesStopWithDeactivationAndStopAll) {
  auto* o = rt.CreateObject("w");
  auto* w = o->AddComponent<Waiter>();
  rt.Step();
  w->StartSequence(w->GameWait(0.5));
  // Deactivation ends the sequence for good; activating the object again does not resume it.
  o->SetActive(false);
  o->SetActive(true);
  rt.RunFor(1.0);
  EXPECT_LT(w->gameDoneAt, 0);
  w->StartSequence(w->RealWait(0.5));
  w->StopAllSequences();
  rt.RunFor(1.0);
  EXPECT_LT(w->realDoneAt, 0);
}

TEST_F(TimingTest, AwaitingASequenceRunsItToItsEnd) {
  auto* w = rt.CreateObject("w")->AddComponent<Waiter>();
  rt.Step();
  w->StartSequence(w->Parent());
  // StartSequence runs the body at once up to its first wait, through the awaited child as well,
  // so the first child step is counted before a frame has passed.
  EXPECT_EQ(w->childSteps, 1);
  EXPECT_FALSE(w->finished);
  rt.Step(1.0 / 60, 3);
  EXPECT_EQ(w->childSteps, 2);
  EXPECT_TRUE(w->finished);
}

TEST_F(TimingTest, ScheduledCallsOnceRepeatingAndCancelled) {
  auto* w = rt.CreateObject("w")->AddComponent<Waiter>();
  rt.Step();
  w->InvokeRepeating(&Waiter::Tick, 0.5f, 0.25f);
  EXPECT_TRUE(w->IsInvoking(&Waiter::Tick));
  // The extra 0.01 s makes sure the frame that reaches 1.0 is included, while the next call at
  // 1.25 stays out of reach.
  rt.RunFor(1.01);  // at 0.5, 0.75, 1.0
  EXPECT_EQ(w->ticks, 3);
  w->CancelInvoke(&Waiter::Tick);
  rt.RunFor(1.0);
  EXPECT_EQ(w->ticks, 3);
  w->Invoke(&Waiter::Tick, 0.1f);
  rt.RunFor(1.0);
  EXPECT_EQ(w->ticks, 4);
  EXPECT_FALSE(w->IsInvoking(&Waiter::Tick));
}

TEST_F(TimingTest, LongFrameIsClampedAndFixedStepsFollowGameTime) {
  struct Fixed : Component {
    int steps = 0;
    void OnFixedUpdate() override { ++steps; }
  };
  auto* f = rt.CreateObject("f")->AddComponent<Fixed>();
  rt.Step(1.0 / 60);
  rt.Step(5.0);  // a stall: game time advances by the clamp only
  EXPECT_NEAR(hh::testing::World().time().Delta(), hh::testing::World().time().MaxDelta(), 1e-6);
  // Drops the fixed steps run during the stall, so that only the following second is counted.
  f->steps = 0;
  rt.RunFor(1.0);
  // 50 steps in a second is one each 0.02 s; the margin of one allows for time carried over
  // between frames.
  EXPECT_NEAR(f->steps, 50, 1);
  hh::testing::World().time().SetScale(0.0001f);
  f->steps = 0;
  // Ten real seconds at this scale are 0.001 s of game time, far less than one fixed step.
  rt.RunFor(10.0);
  EXPECT_EQ(f->steps, 0);
}

}  // namespace

// Window runs' real time is the platform's clock, counted from the wall clock's making.
TEST(WallClock, FollowsThePlatformsClockFromZero) {
  hh::testing::ScratchDir scratch;
  hh::testing::FakePlatform platform(scratch.Path());
  // Set before the clock is made, so a start other than zero has to be subtracted: 102.5 - 100
  // gives 2.5.
  platform.now = 100.0;
  hh::WallClock clock(platform);
  EXPECT_EQ(clock.Now(), 0.0);
  platform.now = 102.5;
  EXPECT_EQ(clock.Now(), 2.5);
}
