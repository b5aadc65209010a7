#include "engine/input/input.h"

#include "engine/core/runtime.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

class InputTest : public ::testing::Test {
 protected:
  Runtime& rt = Runtime::Get();
};

TEST_F(InputTest, VirtualButtonIsDownForExactlyTheNextFrame) {
  Input::PressButton("Photo");
  EXPECT_FALSE(Input::GetButtonDown("Photo"));  // waits for the input stage
  rt.Step();
  EXPECT_TRUE(Input::GetButtonDown("Photo"));
  EXPECT_TRUE(Input::GetButton("Photo"));
  rt.Step();
  EXPECT_FALSE(Input::GetButtonDown("Photo"));
  EXPECT_TRUE(Input::GetButton("Photo"));
  Input::ReleaseButton("Photo");
  rt.Step();
  EXPECT_TRUE(Input::GetButtonUp("Photo"));
  EXPECT_FALSE(Input::GetButton("Photo"));
  EXPECT_FALSE(Input::GetButtonDown("Unknown"));
}

TEST_F(InputTest, PrimaryPointerIsTheFirstFingerDownUntilItLifts) {
  Input::InjectPointer(1, PointerPhase::Down, {10, 10});
  rt.Step();
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_TRUE(Input::PointerWentDown());
  Input::InjectPointer(2, PointerPhase::Down, {20, 20});
  rt.Step();
  EXPECT_FALSE(Input::PointerWentDown());  // a second finger is not the primary
  Input::InjectPointer(1, PointerPhase::Up, {10, 10});
  rt.Step();
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_TRUE(Input::IsPointerDown(2));
}

TEST_F(InputTest, MoveAxisAddsKeysToTheStickAndStaysWithinOne) {
  Input::InjectKey(Key::W, true);
  Input::InjectKey(Key::D, true);
  rt.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  Vec2 axis = Input::MoveAxis();
  EXPECT_NEAR(glm::length(axis), 1.0f, 1e-5f);
  EXPECT_GT(axis.x, 0.0f);
  EXPECT_GT(axis.y, 0.0f);
  rt.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::W));
  EXPECT_TRUE(Input::GetKey(Key::W));
}

TEST_F(InputTest, InjectedLookAndTextLastOneFrame) {
  Input::InjectLook({30, -5});
  Input::InjectText("Ann");
  rt.Step();
  EXPECT_EQ(Input::LookTurn(), Vec2(30, -5));
  EXPECT_EQ(Input::TypedText(), "Ann");
  rt.Step();
  EXPECT_EQ(Input::LookTurn(), Vec2(0, 0));
  EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(InputTest, RuntimeResetClearsHeldState) {
  Input::InjectPointer(kMousePointer, PointerPhase::Down, {5, 5});
  Input::PressButton("Photo");
  rt.Step();
  hh::testing::RenewEngine();
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_FALSE(Input::GetButton("Photo"));
}

}  // namespace
}  // namespace hh
