/*
 * Checks that injected input becomes visible at the next frame and lasts as long as it should.
 * Each test injects through the world's input, steps the runtime, and then asks for the state.
 * What is injected waits for the input stage of that step. Presses and releases show for one
 * frame, held state stays until it is released, and look and text are gone a frame later.
 */
#include "engine/input/input.h"

#include "engine/core/runtime.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

class InputTest : public ::testing::Test {
 protected:
  Runtime& rt = hh::testing::World();
};

TEST_F(InputTest, VirtualButtonIsDownForExactlyTheNextFrame) {
  hh::testing::World().input().PressButton("Photo");
  EXPECT_FALSE(hh::testing::World().input().GetButtonDown("Photo"));  // waits for the input stage
  rt.Step();
  EXPECT_TRUE(hh::testing::World().input().GetButtonDown("Photo"));
  EXPECT_TRUE(hh::testing::World().input().GetButton("Photo"));
  rt.Step();
  EXPECT_FALSE(hh::testing::World().input().GetButtonDown("Photo"));
  // The press was reported for one frame, but the button stays held until ReleaseButton is called.
  EXPECT_TRUE(hh::testing::World().input().GetButton("Photo"));
  hh::testing::World().input().ReleaseButton("Photo");
  rt.Step();
  EXPECT_TRUE(hh::testing::World().input().GetButtonUp("Photo"));
  EXPECT_FALSE(hh::testing::World().input().GetButton("Photo"));
  // A name that was not pressed is simply up; asking for it is no error.
  EXPECT_FALSE(hh::testing::World().input().GetButtonDown("Unknown"));
}

TEST_F(InputTest, PrimaryPointerIsTheFirstFingerDownUntilItLifts) {
  hh::testing::World().input().InjectPointer(1, PointerPhase::Down, {10, 10});
  rt.Step();
  EXPECT_TRUE(hh::testing::World().input().PointerHeld());
  EXPECT_TRUE(hh::testing::World().input().PointerWentDown());
  hh::testing::World().input().InjectPointer(2, PointerPhase::Down, {20, 20});
  rt.Step();
  EXPECT_FALSE(hh::testing::World().input().PointerWentDown());  // a second finger is not the primary
  hh::testing::World().input().InjectPointer(1, PointerPhase::Up, {10, 10});
  rt.Step();
  // The second finger is still on the screen, but it does not take over as primary when the first
  // one lifts.
  EXPECT_FALSE(hh::testing::World().input().PointerHeld());
  EXPECT_TRUE(hh::testing::World().input().IsPointerDown(2));
}

TEST_F(InputTest, MoveAxisAddsKeysToTheStickAndStaysWithinOne) {
  hh::testing::World().input().InjectKey(Key::W, true);
  hh::testing::World().input().InjectKey(Key::D, true);
  rt.Step();
  EXPECT_TRUE(hh::testing::World().input().GetKeyDown(Key::W));
  Vec2 axis = hh::testing::World().input().MoveAxis();
  // Two keys at right angles would add up to a length of about 1.41. The axis is brought back to
  // 1, which leaves about 0.71 in each direction, so walking diagonally is no faster.
  EXPECT_NEAR(glm::length(axis), 1.0f, 1e-5f);
  EXPECT_GT(axis.x, 0.0f);
  EXPECT_GT(axis.y, 0.0f);
  // With no new key event the press is over, while the key itself still counts as held.
  rt.Step();
  EXPECT_FALSE(hh::testing::World().input().GetKeyDown(Key::W));
  EXPECT_TRUE(hh::testing::World().input().GetKey(Key::W));
}

TEST_F(InputTest, InjectedLookAndTextLastOneFrame) {
  hh::testing::World().input().InjectLook({30, -5});
  hh::testing::World().input().InjectText("Ann");
  rt.Step();
  // The look turn comes back exactly as injected, in the same units and signs.
  EXPECT_EQ(hh::testing::World().input().LookTurn(), Vec2(30, -5));
  EXPECT_EQ(hh::testing::World().input().TypedText(), "Ann");
  rt.Step();
  EXPECT_EQ(hh::testing::World().input().LookTurn(), Vec2(0, 0));
  EXPECT_EQ(hh::testing::World().input().TypedText(), "");
}

TEST_F(InputTest, RuntimeResetClearsHeldState) {
  hh::testing::World().input().InjectPointer(kMousePointer, PointerPhase::Down, {5, 5});
  hh::testing::World().input().PressButton("Photo");
  rt.Step();
  // Neither the pointer nor the button is released first, so both would still be held if state
  // were carried over. The checks call World() again to reach the renewed engine.
  hh::testing::RenewEngine();
  EXPECT_FALSE(hh::testing::World().input().PointerHeld());
  EXPECT_FALSE(hh::testing::World().input().GetButton("Photo"));
}

}  // namespace
}  // namespace hh
