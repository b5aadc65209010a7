/*
 * Tests the physics simulation on its own, with bodies known by id and no game objects. Each test
 * fills a world of its own from descriptions of shape, position and kind, advances it by a fixed
 * step where motion matters, and reads back positions, velocities, ray hits or trigger overlaps.
 * Rays and overlap queries must reflect a new pose without a step in between. The character tests
 * do not step the world at all: they move a kinematic capsule directly and look at the result of
 * each move.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

// The expected speeds depend on this: a force of 50 on 1 kg for one step gives 50 * 0.02 = 1 m/s.
constexpr float kStep = 0.02f;

// The top face lies at y = 0, so a body at rest on it has its centre at half its own height.
BodyId AddFloor(PhysicsWorld& w) {
  return w.Add({.shape = BoxShape{{40, 1, 40}}, .position = {0, -0.5f, 0}});
}

TEST(PhysicsWorld, RayStopsAtFirstHitWithinItsLength) {
  PhysicsWorld w;
  const BodyId near = w.Add({.shape = BoxShape{}, .position = {0, 0, 5}, .layer = 3});
  const BodyId far = w.Add({.shape = BoxShape{}, .position = {0, 0, 10}});
  // The near box has its face at z = 4.5, so a ray of 4.4 misses and one of 4.6 hits. Clearing bit
  // 3, the near box's layer, lets the ray go on to the far one.
  struct Case {
    float length;
    uint32_t mask;
    BodyId expected;
  } cases[] = {
      {20, 0xffffffffu, near}, {20, ~(1u << 3), far}, {4.4f, 0xffffffffu, kNoBody}, {4.6f, 0xffffffffu, near},
  };
  for (const Case& c : cases) {
    auto hit = w.Raycast({0, 0, 0}, {0, 0, 1}, c.length, c.mask);
    EXPECT_EQ(hit ? hit->body : kNoBody, c.expected) << "length " << c.length;
  }
  // The direction has length 2, yet the distance must still be 4.5: it is measured in world units,
  // not in multiples of the direction. The normal points back towards the ray's start.
  auto hit = w.Raycast({0, 0, 0}, {0, 0, 2}, 20, 0xffffffffu);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST(PhysicsWorld, RayPassesTriggersWhenAskedTo) {
  PhysicsWorld w;
  const BodyId volume = w.Add({.shape = SphereShape{1}, .position = {0, 0, 3}, .isTrigger = true});
  const BodyId wall = w.Add({.shape = BoxShape{}, .position = {0, 0, 8}});
  // Without the last argument a ray does hit triggers.
  EXPECT_EQ(w.Raycast({0, 0, 0}, {0, 0, 1}, 20, ~0u)->body, volume);
  EXPECT_EQ(w.Raycast({0, 0, 0}, {0, 0, 1}, 20, ~0u, TriggerQuery::Ignore)->body, wall);
}

TEST(PhysicsWorld, ThrownBodyFallsAndRestsOnTheFloor) {
  PhysicsWorld w;
  AddFloor(w);
  const BodyId ball = w.Add({.shape = SphereShape{0.25f}, .position = {0, 2, 0}, .kind = BodyKind::Dynamic});
  w.AddForce(ball, {50, 0, 0});  // 1 kg: 1 m/s after one 0.02 s step
  w.Step(kStep);
  EXPECT_NEAR(w.Velocity(ball).x, 1.0f, 0.05f);
  for (int i = 0; i < 150; ++i) w.Step(kStep);
  EXPECT_NEAR(w.Position(ball).y, 0.25f, 0.03f);
  EXPECT_GT(w.Position(ball).x, 0.5f);
}

TEST(PhysicsWorld, FrozenAxesAndKinematicBodiesDoNotFall) {
  PhysicsWorld w;
  // Three separate reasons not to fall, on bodies placed 3 units apart so that they cannot touch
  // one another.
  const BodyId frozen = w.Add({.shape = BoxShape{}, .position = {0, 5, 0}, .kind = BodyKind::Dynamic,
                               .freezePosition = {true, true, true}});
  const BodyId kinematic = w.Add({.shape = BoxShape{}, .position = {3, 5, 0}, .kind = BodyKind::Kinematic});
  const BodyId noGravity = w.Add({.shape = BoxShape{}, .position = {6, 5, 0}, .kind = BodyKind::Dynamic,
                                  .useGravity = false});
  for (int i = 0; i < 50; ++i) w.Step(kStep);
  for (BodyId b : {frozen, kinematic, noGravity}) EXPECT_NEAR(w.Position(b).y, 5.0f, 1e-4f);
  // Both changes are made on bodies already in the world and must take effect there. Ten steps of
  // falling come to about 0.2 units, past the limit of 4.9.
  w.SetKind(kinematic, BodyKind::Dynamic);
  w.SetUseGravity(noGravity, true);
  for (int i = 0; i < 10; ++i) w.Step(kStep);
  EXPECT_LT(w.Position(kinematic).y, 4.9f);
  EXPECT_LT(w.Position(noGravity).y, 4.9f);
}

TEST(PhysicsWorld, TriggerOverlapsNeedOneMovingSide) {
  PhysicsWorld w;
  const BodyId floor = AddFloor(w);
  // Reaches from y = -0.5 to 1.5 and so overlaps the floor, which must go unreported while neither
  // of them can move.
  const BodyId volume = w.Add({.shape = BoxShape{{2, 2, 2}}, .position = {0, 0.5f, 0}, .isTrigger = true});
  const BodyId mover = w.Add({.shape = CapsuleShape{0.3f, 1.8f}, .position = {5, 1, 0}, .kind = BodyKind::Kinematic});
  EXPECT_TRUE(w.FindTriggerOverlaps().empty());  // the floor and the volume are both static
  w.SetPose(mover, {0.5f, 1, 0}, Quat(1, 0, 0, 0));
  ASSERT_EQ(w.FindTriggerOverlaps().size(), 1u);
  EXPECT_EQ(w.FindTriggerOverlaps()[0], std::make_pair(volume, mover));
  // Disabling the body ends the overlap at once, without a step.
  w.SetEnabled(mover, false);
  EXPECT_TRUE(w.FindTriggerOverlaps().empty());
  (void)floor;
}

// A moving trigger volume overlapping a wall is told of it, never pushed off it: a thrown volume
// keeps the line it was given.
TEST(PhysicsWorld, ATriggerBodyIsNeverPushedByWhatItOverlaps) {
  PhysicsWorld w;
  AddFloor(w);
  w.Add({.shape = BoxShape{{6, 1.2f, 1}}, .position = {0, 0.6f, -1.5f}});  // a hedge
  const BodyId body = w.Add({.shape = CapsuleShape{0.35f, 1.8f}, .position = {0, 0.9f, 1.0f}, .kind = BodyKind::Kinematic});
  // The sphere covers z = -1.5..0.3 and the hedge z = -2..-1, so they already overlap when the
  // throw begins. A solid body would be pushed out at that moment.
  const BodyId thrown = w.Add({.shape = SphereShape{0.9f}, .position = {0, 1.1f, -0.6f}, .kind = BodyKind::Kinematic,
                               .isTrigger = true});
  for (int i = 0; i < 3; ++i) w.Step(kStep);  // carried
  w.SetKind(thrown, BodyKind::Dynamic);
  w.SetUseGravity(thrown, false);
  // With gravity off, any x or y velocity after the step could only come from a push, and any loss
  // in z from being held back.
  w.SetVelocity(thrown, {0, 0, -18});
  w.Step(kStep);
  (void)body;
  const Vec3 v = w.Velocity(thrown);
  EXPECT_NEAR(v.x, 0, 1e-3f);
  EXPECT_NEAR(v.y, 0, 1e-3f);
  EXPECT_NEAR(v.z, -18, 1e-3f);
}

TEST(PhysicsWorld, StaticTriggerMeetsAFallenBodyAndAMovingTriggerMeetsStaticOnes) {
  PhysicsWorld w;
  const BodyId floor = AddFloor(w);
  const BodyId volume = w.Add({.shape = BoxShape{{2, 2, 2}}, .position = {0, 0.5f, 0}, .isTrigger = true});
  const BodyId ball = w.Add({.shape = SphereShape{0.25f}, .position = {0, 4, 0}, .kind = BodyKind::Dynamic});
  // The ball starts at y = 4, well above the volume's top at 1.5.
  EXPECT_TRUE(w.FindTriggerOverlaps().empty());
  for (int i = 0; i < 100; ++i) w.Step(kStep);
  using Pairs = std::vector<std::pair<BodyId, BodyId>>;
  // The ball has come to rest on the floor inside the volume. Ball and floor touch as well, but
  // neither is a trigger, so they make no pair.
  EXPECT_EQ(w.FindTriggerOverlaps(), (Pairs{{volume, ball}}));
  const BodyId carried = w.Add({.shape = BoxShape{}, .position = {10, 0.4f, 0}, .kind = BodyKind::Kinematic,
                                .isTrigger = true});
  // The carried box reaches down to y = -0.1 and so overlaps the floor. The body added first comes
  // first in a pair, even where the second is the trigger, and the pairs are listed in that order
  // too.
  EXPECT_EQ(w.FindTriggerOverlaps(), (Pairs{{floor, carried}, {volume, ball}}));
}

// Static bodies are left out of the step's walks: a placed one is found where it was put, and a
// static body made a trigger, or a trigger made kinematic, takes part in overlaps at once.
TEST(PhysicsWorld, StaticBodiesPlacedOrChangedAreSeenWithoutBeingStepped) {
  PhysicsWorld w;
  AddFloor(w);
  const BodyId wall = w.Add({.shape = BoxShape{{2, 2, 0.2f}}, .position = {0, 1, 4}});
  w.SetPose(wall, {0, 1, 8}, Quat(1, 0, 0, 0));
  ASSERT_TRUE(w.Raycast({0, 1, 0}, {0, 0, 1}, 20, ~0u));
  EXPECT_NEAR(w.Raycast({0, 1, 0}, {0, 0, 1}, 20, ~0u)->distance, 7.9f, 1e-3f);

  const BodyId mover = w.Add({.shape = SphereShape{0.3f}, .position = {0, 1, 8}, .kind = BodyKind::Kinematic});
  // The mover sits inside the wall, but as long as neither is a trigger there is nothing to
  // report.
  EXPECT_TRUE(w.FindTriggerOverlaps().empty());
  w.SetTrigger(wall, true);
  using Pairs = std::vector<std::pair<BodyId, BodyId>>;
  EXPECT_EQ(w.FindTriggerOverlaps(), (Pairs{{wall, mover}}));
  // The roles are swapped: the mover becomes the trigger and the wall a kinematic solid. The pair
  // must stay the same and be listed once.
  w.SetTrigger(wall, false);
  w.SetTrigger(mover, true);
  w.SetKind(wall, BodyKind::Kinematic);
  w.Step(kStep);
  EXPECT_EQ(w.FindTriggerOverlaps(), (Pairs{{wall, mover}}));
  // At y = 0.2 the sphere of radius 0.3 dips below the floor's top, while it still overlaps the
  // wall.
  w.SetPose(mover, {0, 0.2f, 8}, Quat(1, 0, 0, 0));
  EXPECT_EQ(w.FindTriggerOverlaps().size(), 2u);  // the floor too, now that the volume reaches it
  w.SetKind(mover, BodyKind::Static);
  w.SetKind(wall, BodyKind::Static);
  // The shapes overlap as before, but with both sides static no pair may be left.
  EXPECT_TRUE(w.FindTriggerOverlaps().empty());
}

// A body at rest falls asleep and a moving body that runs into it wakes it, so it is pushed aside.
TEST(PhysicsWorld, ARestingBodySleepsAndIsWokenByAMovingBodyThatTouchesIt) {
  PhysicsWorld w;
  AddFloor(w);
  const BodyId crate = w.Add({.shape = BoxShape{}, .position = {0, 2, 0}, .kind = BodyKind::Dynamic});
  // Six seconds, enough to fall, settle and fall asleep.
  for (int i = 0; i < 300; ++i) w.Step(kStep);
  const Vec3 rest = w.Position(crate);
  EXPECT_NEAR(rest.y, 0.5f, 0.05f);
  EXPECT_FALSE(w.IsAwake(crate));
  // Its right face is at x = -2.5 and the crate's left one at -0.5, so merely adding it must not
  // disturb the sleeper.
  const BodyId pusher = w.Add({.shape = BoxShape{}, .position = {-3, 0.5f, 0}, .kind = BodyKind::Kinematic});
  for (int i = 0; i < 50; ++i) w.Step(kStep);
  EXPECT_EQ(w.Position(crate), rest);  // asleep: not a hair of drift
  for (int i = 0; i < 40; ++i) {
    // Moves the pusher 0.06 per step. Its face reaches the crate's side after about 33 steps and
    // ends near x = -0.16, so the crate must have been pushed by about 0.3.
    w.SetPose(pusher, {-3 + 0.06f * static_cast<float>(i), 0.5f, 0}, Quat(1, 0, 0, 0));
    w.Step(kStep);
  }
  EXPECT_TRUE(w.IsAwake(crate));
  EXPECT_GT(w.Position(crate).x, rest.x + 0.1f);
}

class Character : public ::testing::Test {
 protected:
  Character() {
    AddFloor(w);
    // The capsule is 2 high and starts 0.05 above its resting height of y = 1, so the first small
    // downward move brings it onto the floor.
    capsule = w.Add({.shape = CapsuleShape{0.4f, 2.0f}, .position = {0, 1.05f, 0}, .kind = BodyKind::Kinematic});
  }
  // Repeats one move and returns the result of the last. Each move also goes 0.1 down, which keeps
  // the capsule against the floor so that it can be reported as grounded. The world keeps the
  // capsule's place between calls, so a second walk goes on from where the first ended.
  CharacterMoveResult Walk(Vec3 stepDisplacement, int steps) {
    CharacterMoveResult r;
    for (int i = 0; i < steps; ++i) r = w.MoveCharacter(capsule, stepDisplacement + Vec3(0, -0.1f, 0), settings);
    return r;
  }
  PhysicsWorld w;
  BodyId capsule;
  CharacterSettings settings;
};

TEST_F(Character, StopsAtAWallAndSlidesAlongIt) {
  w.Add({.shape = BoxShape{{1, 3, 20}}, .position = {2, 1.5f, 0}});  // face at x = 1.5
  // Asks for 6 units in x and 3 in z. The wall stops the first at 1.5 - 0.4 = 1.1, and the second
  // must be covered in full.
  const auto r = Walk({0.1f, 0, 0.05f}, 60);
  EXPECT_TRUE(r.grounded);
  EXPECT_TRUE(r.hitSides);
  EXPECT_NEAR(r.position.x, 1.5f - 0.4f, 0.05f);
  EXPECT_NEAR(r.position.z, 3.0f, 0.1f);  // the sideways part of the walk is kept
  EXPECT_NEAR(r.position.y, 1.0f, 0.05f);
}

TEST_F(Character, ClimbsASmallStepButNotATallOne) {
  w.Add({.shape = BoxShape{{4, 0.25f, 20}}, .position = {3, 0.125f, 0}});  // 0.25 high from x = 1
  w.Add({.shape = BoxShape{{4, 0.6f, 20}}, .position = {-3, 0.3f, 0}});    // 0.6 high up to x = -1
  // 60 moves of 0.05 lead to about x = 3, up on the low step, where the capsule's centre is at 1 +
  // 0.25.
  auto r = Walk({0.05f, 0, 0}, 60);
  EXPECT_GT(r.position.x, 2.5f);
  EXPECT_NEAR(r.position.y, 1.25f, 0.05f);
  EXPECT_TRUE(r.grounded);
  // The way back is long enough to pass the tall step's edge at x = -1. The capsule has to come
  // down from the low step and stop one radius short of the tall one.
  r = Walk({-0.05f, 0, 0}, 120);
  EXPECT_NEAR(r.position.x, -1.0f + 0.4f, 0.05f);
  EXPECT_NEAR(r.position.y, 1.0f, 0.05f);
}

TEST_F(Character, FallsOntoTheFloorAndNeverThroughIt) {
  w.SetPose(capsule, {0, 4, 0}, Quat(1, 0, 0, 0));
  // A single move of 20 would end far below the floor, which is 1 thick. Checking just the end
  // point would miss it, so the whole way down has to be tested.
  auto r = w.MoveCharacter(capsule, {0, -20, 0}, settings);
  EXPECT_TRUE(r.grounded);
  EXPECT_NEAR(r.position.y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace hh
