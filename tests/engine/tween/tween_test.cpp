/*
 * Checks tweens by stepping an engine world in frames of 1/60 s and reading the object they drive.
 * A test starts tweens on the fixture's object, runs a stretch of time and compares scale,
 * position or rotation with values worked out by hand. Values read in mid-tween get a tolerance a
 * little wider than one frame's change, while a finished tween has to land on its target.
 */
#include "engine/tween/tween.h"

#include "engine/core/runtime.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = hh::testing::World().CreateObject("Box");
  }

  // Runs frames for `seconds` of real time; tweens made before start in the first of them.
  void Run(double seconds) { hh::testing::World().RunFor(seconds, kFrame); }
  float Scale() const { return object->transform().localScale.x; }

  hh::GameObject* object = nullptr;
};

struct EaseCase {
  hh::Ease ease;
  float t;
  float value;
};

// Back overshoots, so InBack at 0.5 lies below zero; InBounce mirrors OutBounce, so at 0.5 it is 1
// - 0.765625 = 0.234375.
TEST(Ease, KnownPoints) {
  const EaseCase cases[] = {
      {hh::Ease::Linear, 0.25f, 0.25f},      {hh::Ease::OutQuad, 0.5f, 0.75f},
      {hh::Ease::OutQuad, 1.0f, 1.0f},       {hh::Ease::InBack, 0.5f, -0.0876975f},
      {hh::Ease::InBack, 1.0f, 1.0f},        {hh::Ease::OutBounce, 0.5f, 0.765625f},
      {hh::Ease::OutBounce, 0.2f, 0.3025f},  {hh::Ease::InBounce, 0.5f, 0.234375f},
      {hh::Ease::InBounce, 0.0f, 0.0f},      {hh::Ease::OutBounce, 1.0f, 1.0f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(hh::Evaluate(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  EXPECT_EQ(hh::kDefaultEase, hh::Ease::OutQuad);
}

TEST_F(TweenTest, ScalesAlongTheEaseAndCallsBackOnceAtTheEnd) {
  int completed = 0;
  hh::Tween tween = hh::Tween::ScaleTo(object, 3.0f, 1.0f).SetEase(hh::Ease::Linear).OnComplete([&] { ++completed; });
  Run(0.5);
  EXPECT_NEAR(Scale(), 2.0f, 0.05f);
  EXPECT_TRUE(tween.IsActive());
  // 0.5 + 0.6 s passes the 1 s length, so the scale must now be exactly 3.
  Run(0.6);
  EXPECT_EQ(object->transform().localScale, hh::Vec3(3.0f));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
  Run(1.0);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, WaitsForItsDelayAndTakesItsStartValueThen) {
  // After 1 s in all, the 0.5 s delay leaves the tween halfway: 4 + (10 - 4) * 0.5 = 7. A start
  // value taken at creation would give 5.
  hh::Tween::LocalYTo(object, 10.0f, 1.0f).SetEase(hh::Ease::Linear).SetDelay(0.5f);
  Run(0.25);
  object->transform().localPosition.y = 4.0f;  // moved before the tween starts: it starts from here
  Run(0.25 + 0.5);
  EXPECT_NEAR(object->transform().localPosition.y, 7.0f, 0.15f);
}

TEST_F(TweenTest, YoyoGoesThereAndBackEndlessly) {
  hh::Tween tween = hh::Tween::ScaleTo(object, 2.0f, 1.0f).SetEase(hh::Ease::Linear).SetYoyo();
  Run(0.5);
  EXPECT_NEAR(Scale(), 1.5f, 0.03f);
  Run(0.5);
  EXPECT_NEAR(Scale(), 2.0f, 0.03f);
  Run(0.5);
  EXPECT_NEAR(Scale(), 1.5f, 0.03f);
  Run(0.5);
  EXPECT_NEAR(Scale(), 1.0f, 0.03f);
  // A round trip takes 2 s and one has just ended, so 10.25 s is five more trips plus a quarter of
  // the way up: 1.25.
  Run(10.25);
  EXPECT_NEAR(Scale(), 1.25f, 0.03f);
  EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, DiesWithItsObjectWithoutCallingBack) {
  bool completed = false;
  hh::Tween tween = hh::Tween::ScaleTo(object, 2.0f, 1.0f).OnComplete([&] { completed = true; });
  Run(0.2);
  hh::Destroy(object);
  Run(2.0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(hh::testing::World().tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeRunsOnWhileGameTimeIsAlmostStopped) {
  hh::GameObject* other = hh::testing::World().CreateObject("Other");
  bool realDone = false, gameDone = false;
  hh::Tween::ScaleTo(object, 2.0f, 1.0f).SetRealtime().OnComplete([&] { realDone = true; });
  hh::Tween::ScaleTo(other, 2.0f, 1.0f).OnComplete([&] { gameDone = true; });
  // 1.5 s of real time is now only 0.00015 s of game time, too little to move the second tween
  // visibly.
  hh::testing::World().time().SetScale(0.0001f);
  Run(1.5);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(Scale(), 2.0f);
  EXPECT_FALSE(gameDone);
  EXPECT_LT(other->transform().localScale.x, 1.01f);
}

TEST_F(TweenTest, KillByObjectStopsOnlyThatObjectsTweens) {
  hh::GameObject* other = hh::testing::World().CreateObject("Other");
  hh::Tween::ScaleTo(object, 2.0f, 1.0f);
  hh::Tween::LocalYTo(object, 2.0f, 1.0f);
  hh::Tween::ScaleTo(other, 2.0f, 1.0f);
  EXPECT_EQ(hh::Tween::Kill(object), 2);
  Run(1.1);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(other->transform().localScale.x, 2.0f);
}

TEST_F(TweenTest, RotatesTheShortWayRound) {
  object->transform().SetLocalEulerAngles({0, 350, 0});
  hh::Tween::LocalRotateTo(object, {0, 10, 0}, 1.0f).SetEase(hh::Ease::Linear);
  Run(0.5);
  // Halfway from 350 to 10 by the short way is 0, which may read back as just above 0 or just
  // below 360.
  float y = object->transform().LocalEulerAngles().y;
  EXPECT_TRUE(y < 0.5f || y > 359.5f) << y;  // through 0, not through 180

  hh::GameObject* parent = hh::testing::World().CreateObject("Parent");
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  hh::GameObject* child = hh::testing::World().CreateObject("Child", parent);
  // RotateTo takes world angles: under a parent turned by 90, a world yaw of 180 is a local yaw of
  // 90.
  hh::Tween::RotateTo(child, {0, 180, 0}, 0.5f);
  Run(0.6);
  EXPECT_NEAR(child->transform().EulerAngles().y, 180.0f, 0.01f);
  EXPECT_NEAR(child->transform().LocalEulerAngles().y, 90.0f, 0.01f);
}

TEST_F(TweenTest, FloatTargetsGoThroughGetterAndSetter) {
  float alpha = 1.0f;
  hh::Tween::FloatTo(object, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.5f)
      .SetEase(hh::Ease::InBounce);
  Run(0.6);
  EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, SurvivesARuntimeReset) {
  hh::Tween::ScaleTo(object, 2.0f, 0.5f);
  hh::testing::RenewEngine();
  // The fixture's pointer is replaced because Scale() reads through it; ending at 3 and not 2
  // shows that the new tween drives the new object.
  object = hh::testing::World().CreateObject("Again");
  hh::Tween::ScaleTo(object, 3.0f, 0.5f);
  Run(0.6);
  EXPECT_EQ(Scale(), 3.0f);
}

}  // namespace
