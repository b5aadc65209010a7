/*
 * Drives the on-screen joystick and look pad with injected fingers, or with a held direction, and
 * reads back the move axis and look drag they publish to the input. The fixture stretches one
 * control over each half of the screen. Pointer positions are screen pixels with y down, while
 * sizes and drags are in reference units, each 2/3 of a pixel here.
 */
#include "tests/engine/input/player_fixture.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/test_engine.h"

namespace hh::testing {
namespace {

// The controls UI: the left half moves, the right half looks, as in the gameplay scene.
class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* left = Widget("MoveArea", nullptr, {0, 0}, {0, 0});
    auto* l = left->GetComponent<RectTransform>();
    // Anchors set apart with a zero size stretch the widget over the span between them, here the
    // left half at full height.
    l->anchorMin = {0, 0};
    l->anchorMax = {0.5f, 1};
    stick = left->AddComponent<Joystick>();
    stick->base = Widget("Base", left, {-300, -200}, {240, 240})->GetComponent<RectTransform>();
    stick->knob = Widget("Knob", &stick->base->gameObject(), {0, 0}, {100, 100})->GetComponent<RectTransform>();

    GameObject* right = Widget("LookArea", nullptr, {0, 0}, {0, 0});
    auto* r = right->GetComponent<RectTransform>();
    r->anchorMin = {0.5f, 0};
    r->anchorMax = {1, 1};
    pad = right->AddComponent<LookPad>();
    rt.Step();
  }
  Joystick* stick = nullptr;
  LookPad* pad = nullptr;
};

TEST_F(ControlsTest, TwoFingersMoveAndLookAtOnce) {
  hh::testing::World().input().InjectPointer(1, PointerPhase::Down, {300, 500});
  hh::testing::World().input().InjectPointer(2, PointerPhase::Down, {900, 400});
  rt.Step();
  // Radius 110 units is 73.3 pixels: 100 pixels up is a full push forward.
  hh::testing::World().input().InjectPointer(1, PointerPhase::Move, {300, 400});
  hh::testing::World().input().InjectPointer(2, PointerPhase::Move, {960, 380});
  rt.Step();
  EXPECT_NEAR(hh::testing::World().input().MoveAxis().y, 1.0f, 1e-4f);
  EXPECT_NEAR(hh::testing::World().input().MoveAxis().x, 0.0f, 1e-4f);
  EXPECT_NEAR(hh::testing::World().input().LookDrag().x, 90.0f, 1e-3f);  // 60 pixels are 90 reference units
  // The drag keeps the screen's direction of y: 20 pixels up is 20 / (2/3) = 30 units, negative.
  EXPECT_NEAR(hh::testing::World().input().LookDrag().y, -30.0f, 1e-3f);
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_TRUE(pad->IsHeld());

  // Lifting the first finger must stop the movement and leave the second finger's hold on the pad
  // alone.
  hh::testing::World().input().InjectPointer(1, PointerPhase::Up, {300, 400});
  rt.Step();
  EXPECT_EQ(hh::testing::World().input().MoveAxis(), Vec2(0, 0));
  EXPECT_TRUE(pad->IsHeld());
}

TEST_F(ControlsTest, BaseAppearsUnderTheThumbAndReturnsOnRelease) {
  // Read before the press, because the press moves the base to the finger.
  Vec2 rest = stick->base->AnchoredPosition();
  Down({200, 300});
  EXPECT_NEAR(hh::testing::CurrentEngine().ui().ScreenCenter(stick->base->gameObject())->x, 200, 1e-3f);
  EXPECT_NEAR(hh::testing::CurrentEngine().ui().ScreenCenter(stick->base->gameObject())->y, 300, 1e-3f);
  Move({250, 300});
  EXPECT_GT(stick->knob->AnchoredPosition().x, 0.0f);
  Up({250, 300});
  EXPECT_EQ(stick->base->AnchoredPosition(), rest);
  EXPECT_EQ(stick->knob->AnchoredPosition(), Vec2(0, 0));
}

TEST_F(ControlsTest, DeadZoneAndRescaledPush) {
  struct Case {
    float pixelsRight;
    float x;
  };
  // 73.3 pixels is a full push; the dead zone is 15 % of it.
  for (Case c : {Case{5, 0}, Case{10, 0}, Case{36.67f, (0.5f - 0.15f) / 0.85f}, Case{200, 1}}) {
    // 36.67 pixels is half the radius, which gives (0.5 - 0.15) / 0.85 = 0.41. The push grows from
    // 0 at the edge of the dead zone instead of jumping, and 200 pixels is clamped to 1.
    Down({300, 300});
    Move({300 + c.pixelsRight, 300});
    EXPECT_NEAR(hh::testing::World().input().MoveAxis().x, c.x, 1e-3f) << c.pixelsRight;
    Up({300 + c.pixelsRight, 300});
  }
}

TEST_F(ControlsTest, HoldDrivesTheStickUntilLetGo) {
  // A held direction stands in for a finger: the knob moves out by the full radius too, until the
  // direction is set to zero.
  hh::testing::World().ui().HoldJoysticks({0, 1});
  rt.Step();
  EXPECT_NEAR(hh::testing::World().input().MoveAxis().y, 1.0f, 1e-4f);
  EXPECT_NEAR(stick->knob->AnchoredPosition().y, stick->radius, 1e-3f);
  hh::testing::World().ui().HoldJoysticks({0, 0});
  rt.Step();
  EXPECT_EQ(hh::testing::World().input().MoveAxis(), Vec2(0, 0));
}

TEST_F(ControlsTest, HiddenControlsPublishNothing) {
  hh::testing::World().ui().HoldJoysticks({1, 0});
  stick->gameObject().SetActive(false);
  rt.Step();
  EXPECT_EQ(hh::testing::World().input().MoveAxis(), Vec2(0, 0));
  hh::testing::World().ui().HoldJoysticks({0, 0});
}

TEST_F(ControlsTest, ControlsShownAgainPublishAgain) {
  stick->gameObject().SetActive(false);
  // The step while hidden matters: the stick has to take up publishing again after a frame without
  // it.
  rt.Step();
  stick->gameObject().SetActive(true);
  hh::testing::World().ui().HoldJoysticks({1, 0});
  rt.Step();
  EXPECT_NEAR(hh::testing::World().input().MoveAxis().x, 1.0f, 1e-4f);
  hh::testing::World().ui().HoldJoysticks({0, 0});
}

TEST_F(ControlsTest, ButtonOverTheLookPadTakesItsTap) {
  int clicks = 0;
  // 600 units right of the centre is pixel 640 + 400 = 1040, and 200 units is 133 pixels, so the
  // move to 1060 stays on the button.
  MakeButton("GrabButton", {600, 0}, {200, 200}, &clicks);  // drawn after the pad
  Down({1040, 360});
  Move({1060, 360});
  Up({1060, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(pad->IsHeld());
}

TEST_F(ControlsTest, JoystickWalksThePlayerForwardAlongItsFacingWhileAnotherFingerLooks) {
  MakeFloor();
  FirstPersonPlayer* player = MakePlayer(-90);  // facing -X
  rt.RunFor(0.5);
  Vec3 start = player->transform().Position();
  Down({300, 500}, 1);
  Move({300, 300}, 1);  // a full push up the screen
  // 200 pixels is past the 73.3 pixel radius, so the player walks at full speed for one second,
  // and facing -X that is -walkSpeed in x.
  rt.RunFor(1.0);
  Vec3 moved = player->transform().Position() - start;
  EXPECT_NEAR(moved.x, -player->walkSpeed, 0.15f);
  EXPECT_NEAR(moved.z, 0.0f, 0.01f);

  Down({900, 400}, 2);
  Move({920, 400}, 2);  // 30 reference units right
  EXPECT_NEAR(player->Yaw(), -90.0f + 30 * player->lookSensitivity, 1e-3f);
  Up({920, 400}, 2);
  Up({300, 300}, 1);
}

}  // namespace
}  // namespace hh::testing
