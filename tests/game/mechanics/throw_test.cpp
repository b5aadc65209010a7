/*
 * Checks a throwable object from resting to thrown and on to its return or its hit on the enemy.
 * PlayerManager starts a throw from the hand, ThrowObject runs what follows, and OnTriggerEnter is
 * called directly with made-up colliders so that no real collision is needed. SecondsUntil
 * measures the real-time waits. The body's isKinematic flag tells rest from flight: a throw clears
 * it and the return sets it.
 */
#include "engine/physics/rigidbody.h"
#include "game/mechanics/PlayerManager.h"
#include "game/mechanics/ThrowObject.h"
#include "tests/game/mechanics/mechanics_fixture.h"
#include "tests/support/test_engine.h"

namespace {

class ThrowTest : public MechanicsTest {
 protected:
  void SetUp() override {
    MechanicsTest::SetUp();
    flame = rt.CreateObject("Flame");
    body = flame->AddComponent<hh::Rigidbody>();
    // The resting state: physics does not move the body until a throw clears this and turns
    // gravity on.
    body->isKinematic = true;
    body->useGravity = false;
    flame->AddComponent<hh::SphereCollider>()->isTrigger = true;
    thrown = flame->AddComponent<ThrowObject>();
    // Keys shown and fire button hidden are the reverse of what the first test expects, so the
    // frame at the end of SetUp has to change both.
    thrown->CarKeys = Make("CarKeys");
    thrown->FireButton = Make("FireButton", false);
    thrown->refObject = Make("Holder");
    // The place the flame returns to, compared exactly in the return tests.
    thrown->refObject->transform().SetPosition({0.5f, 1.0f, 0.5f});
    thrown->EnemyFire = Make("EnemyFire", false);
    level->Enemy->transform().SetPosition({3, 0, 7});
    rt.Step();
  }
  // Runs frames until `done` holds; the real seconds that took.
  template <class F>
  double SecondsUntil(F done, double limit = 15) {
    // The condition is tested before stepping, so one that already holds gives zero seconds. One
    // that never holds gives about the limit, which fails the caller's comparison instead of
    // hanging.
    const double start = hh::testing::World().time().RealNow();
    while (!done() && hh::testing::World().time().RealNow() - start < limit) rt.Step();
    return hh::testing::World().time().RealNow() - start;
  }

  hh::GameObject* flame = nullptr;
  hh::Rigidbody* body = nullptr;
  ThrowObject* thrown = nullptr;
};

TEST_F(ThrowTest, FirstFrameHidesTheKeysAndShowsTheFireButton) {
  EXPECT_FALSE(thrown->CarKeys->ActiveSelf());
  EXPECT_TRUE(thrown->FireButton->ActiveSelf());
}

TEST_F(ThrowTest, TheFireButtonThrowsAlongThePlayersFacing) {
  auto* pm = player->AddComponent<PlayerManager>();
  pm->Flame = flame;
  pm->speed = 300;
  flame->transform().SetParent(&head->transform());  // carried, as the grab leaves it
  pm->HitThrowObject();
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(body->useGravity);
  // One fixed step lets physics turn the throw into a velocity.
  rt.Step(hh::testing::World().time().FixedDelta());
  EXPECT_GT(body->Velocity().z, 0.0f);
}

// Before the grab, and again while it flies, the flame is not in the hand: THROW does nothing.
TEST_F(ThrowTest, AFlameNotInTheHandIsNeverThrown) {
  auto* pm = player->AddComponent<PlayerManager>();
  pm->Flame = flame;
  pm->speed = 300;
  flame->transform().SetPosition({2, 1, 2});  // on its stand
  pm->HitThrowObject();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  rt.Step(hh::testing::World().time().FixedDelta());
  EXPECT_EQ(flame->transform().Position(), hh::Vec3(2, 1, 2));

  // Second half: now the flame is in the hand, so the first press throws it and the next one must
  // not.
  flame->transform().SetParent(&head->transform());
  pm->HitThrowObject();
  EXPECT_EQ(flame->transform().Parent(), nullptr) << "released, it belongs to nobody";
  rt.Step(hh::testing::World().time().FixedDelta());
  const hh::Vec3 flying = body->Velocity();
  pm->HitThrowObject();  // a second press in flight
  rt.Step(hh::testing::World().time().FixedDelta());
  // Another throw would add to the forward speed. Only z is compared, because gravity changes y
  // between the two steps.
  EXPECT_NEAR(body->Velocity().z, flying.z, 0.01f);
}

TEST_F(ThrowTest, AMissReturnsToTheHolderKinematicAfterOneAndAHalfSeconds) {
  flame->transform().SetParent(&head->transform());  // carried, as the grab leaves it
  thrown->Throw({0, 0, 100});
  thrown->OnTriggerEnter(Toucher("Untagged"));
  // A scaled wait of 1.5 s would take 3 real seconds at this speed and miss the expected time.
  hh::testing::World().time().SetScale(0.5f);  // real-time waits: unaffected
  const double seconds = SecondsUntil([&] { return body->isKinematic; });
  EXPECT_NEAR(seconds, 1.5, 1.0 / 30);
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(flame->transform().Position(), hh::Vec3(0.5f, 1.0f, 0.5f));
}

// Thrown where it meets nothing, it is not lost: it comes back to the hand as after a miss.
TEST_F(ThrowTest, AThrowThatMeetsNothingComesBackToTheHand) {
  flame->transform().SetParent(&head->transform());
  thrown->Throw({0, 3000, 0});
  // The limit leaves room above the expected 6.5 s, so a late return is measured and not cut off.
  const double seconds = SecondsUntil([&] { return body->isKinematic; }, 10);
  EXPECT_NEAR(seconds, 6.5, 0.1);  // five seconds of flight, then the miss's one and a half
  EXPECT_EQ(flame->transform().Parent(), &head->transform());
  EXPECT_EQ(flame->transform().Position(), hh::Vec3(0.5f, 1.0f, 0.5f));
}

TEST_F(ThrowTest, ABrushBeforeTheGrabLeavesTheObjectOnItsStand) {
  flame->transform().SetPosition({2, 1, 2});
  thrown->OnTriggerEnter(Toucher("Player"));
  hh::LogCapture log;
  // The message marks the end of the wait. Without it the position check could pass merely because
  // the return had not been reached yet.
  SecondsUntil([&] { return log.ContainsSubstring("Retuen position"); }, 2);
  EXPECT_TRUE(log.ContainsSubstring("Retuen position"));
  EXPECT_EQ(flame->transform().Position(), hh::Vec3(2, 1, 2));
  EXPECT_TRUE(body->isKinematic);
}

TEST_F(ThrowTest, AHitBurnsTheEnemyAwayAndRevealsTheKeysAfterTwelvePointOneSeconds) {
  thrown->OnTriggerEnter(Toucher("Enemy"));
  hh::GameObject* fire = thrown->EnemyFire.Get();
  // Each measurement starts where the one before it ended: 2.0 + 0.1 + 2.0 + 6.5 + 1.5 = 12.1 s.
  // An early or late stage is therefore found by itself.
  EXPECT_NEAR(SecondsUntil([&] { return fire->ActiveSelf(); }), 2.0, 1.0 / 30);
  EXPECT_EQ(fire->transform().Position(), hh::Vec3(3, 0, 7));
  EXPECT_NEAR(SecondsUntil([&] { return !level->Enemy->ActiveSelf(); }), 0.1, 1.0 / 30);
  EXPECT_NEAR(SecondsUntil([&] { return !thrown->FireButton->ActiveSelf(); }), 2.0, 1.0 / 30);
  // The enemy's (3, 0, 7) raised by two. The keys are placed here but stay hidden until the fire
  // is out.
  EXPECT_EQ(thrown->CarKeys->transform().Position(), hh::Vec3(3, 2, 7));
  EXPECT_FALSE(thrown->CarKeys->ActiveSelf());
  EXPECT_NEAR(SecondsUntil([&] { return !fire->ActiveSelf(); }), 6.5, 1.0 / 30);
  EXPECT_NEAR(SecondsUntil([&] { return thrown->CarKeys->ActiveSelf(); }), 1.5, 1.0 / 30);
  EXPECT_FALSE(flame->ActiveSelf());
}

}  // namespace
