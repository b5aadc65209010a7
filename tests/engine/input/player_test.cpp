/*
 * Checks the first-person player's walking and looking on a flat floor. Each test places a player,
 * lets the runtime step, injects keys or look turns, steps again and reads back position or
 * angles.
 */
#include "engine/input/input.h"
#include "tests/engine/input/player_fixture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace hh::testing {
namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFloor();
  }
  Runtime& rt = hh::testing::World();
};

TEST_F(PlayerTest, KeysWalkAlongTheFacingAtWalkSpeed) {
  FirstPersonPlayer* player = MakePlayer(90);  // facing +X
  // Half a second lets the player drop the last 0.02 to the floor, so the fall is not counted in
  // the movement measured below.
  rt.RunFor(0.5);
  Vec3 start = player->transform().Position();
  hh::testing::World().input().InjectKey(Key::W, true);
  rt.RunFor(1.0);
  Vec3 moved = player->transform().Position() - start;
  // The key is held for one second, so the distance covered equals the walking speed.
  EXPECT_NEAR(moved.x, player->walkSpeed, 0.1f);
  EXPECT_NEAR(moved.z, 0.0f, 0.01f);
  EXPECT_NEAR(moved.y, 0.0f, 0.02f);  // still standing on the floor
}

TEST_F(PlayerTest, InjectedLookTurnsBodyAndHead) {
  FirstPersonPlayer* player = MakePlayer(0);
  rt.Step();
  hh::testing::World().input().InjectLook({30, 10});  // right and up
  rt.Step();
  EXPECT_NEAR(player->Yaw(), 30.0f, 1e-3f);
  // Looking up is positive in the injected turn but negative as pitch, so 10 becomes -10.
  EXPECT_NEAR(player->Pitch(), -10.0f, 1e-3f);
  EXPECT_NEAR(player->transform().GetChild(0)->LocalEulerAngles().y, 0.0f, 1e-3f);  // the head only pitches
}

TEST_F(PlayerTest, PitchStopsAtItsLimits) {
  FirstPersonPlayer* player = MakePlayer(0);
  rt.Step();
  // Each turn gets a frame of its own; injected together, they might be taken as one.
  for (float pitch : {200.0f, -400.0f}) {
    hh::testing::World().input().InjectLook({0, pitch});
    rt.Step();
  }
  EXPECT_NEAR(player->Pitch(), player->maxPitch, 1e-3f);  // +200 up then -400 ends fully down
}

}  // namespace
}  // namespace hh::testing
