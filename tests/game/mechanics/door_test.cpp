/*
 * Checks a group of doors worked by a toggle or by the enemy, and a car whose door and bonnet
 * depend on the level index. The tests call the trigger handlers and the toggle directly, let the
 * tweens run for a little more or less than their length, and compare rotations. In the car tests
 * the level is set before the component gets its first frame.
 */
#include "engine/anim/animator.h"
#include "engine/platform/log.h"
#include "game/mechanics/OpenRespectiveDoor.h"
#include "game/mechanics/opendoor.h"
#include "tests/game/mechanics/mechanics_fixture.h"

namespace {

class DoorTest : public MechanicsTest {
 protected:
  void SetUp() override {
    MechanicsTest::SetUp();
    group = rt.CreateObject("DoorGroup")->AddComponent<OpenRespectiveDoor>();
    for (int i = 0; i < 2; ++i) group->Doors.emplace_back(Make("Door" + std::to_string(i)));
    // Despite their names these are Euler angles in degrees: one open angle for each door, in the
    // order of Doors, and a single closed angle.
    group->DoorOpenPositions = {{0, 90, 0}, {0, -90, 0}};
    group->DoorClosePositions = {0, 0, 0};
    rt.Step();
  }
  // Measures the angle between rotations, so two Euler forms of the same rotation count as equal.
  float AngleTo(int door, hh::Vec3 euler) const {
    return hh::AngleBetween(group->Doors[static_cast<size_t>(door)]->transform().localRotation, hh::EulerDegrees(euler));
  }

  OpenRespectiveDoor* group = nullptr;
};

TEST_F(DoorTest, ToggleOpensAllWithItsLogThenClosesOnlyTheFirst) {
  hh::LogCapture log;
  group->opendoors();
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "check ho rha h?"));
  rt.RunFor(1.0);
  EXPECT_GT(AngleTo(0, {0, 90, 0}), 0.5f);  // 1.5 s to open
  rt.RunFor(0.6);
  EXPECT_LT(AngleTo(0, {0, 90, 0}), 0.01f);
  EXPECT_LT(AngleTo(1, {0, -90, 0}), 0.01f);
  // Without this the line logged by the opening would still be found in the next check.
  log.Clear();
  group->opendoors();
  EXPECT_FALSE(log.Contains(hh::LogLevel::Info, "check ho rha h?"));
  rt.RunFor(1.6);
  EXPECT_LT(AngleTo(0, {0, 0, 0}), 0.01f);
  // Closing turns only door 0 back; door 1 is still at its open angle.
  EXPECT_LT(AngleTo(1, {0, -90, 0}), 0.01f);
}

TEST_F(DoorTest, TheEnemyOpensEveryDoorInHalfASecondWithoutTouchingTheToggle) {
  group->OnTriggerEnter(Toucher("Player"));
  rt.RunFor(0.6);
  EXPECT_LT(AngleTo(0, {0, 0, 0}), 0.01f);
  group->OnTriggerEnter(Toucher("Enemy"));
  rt.RunFor(0.55);
  EXPECT_LT(AngleTo(0, {0, 90, 0}), 0.01f);
  EXPECT_LT(AngleTo(1, {0, -90, 0}), 0.01f);
  hh::LogCapture log;
  // The enemy's opening leaves the toggle's own state alone, so this call opens once more instead
  // of closing.
  group->opendoors();  // still "closed" to the toggle: it opens again, with its log line
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "check ho rha h?"));
}

TEST_F(DoorTest, CarDoorSwingsForThePlayerOnLevelIndexZeroOnly) {
  for (int index : {0, 1}) {
    Restart();
    SetLevel(index);
    auto* car = rt.CreateObject("Car")->AddComponent<opendoor>();
    car->Bonet = Make("Bonet");
    car->Bonet->AddComponent<hh::Animator>();
    car->CarDoor = Make("CarDoor");
    rt.Step();
    car->OnTriggerEnter(Toucher("Enemy"));
    car->OnTriggerEnter(Toucher("Player"));
    rt.RunFor(0.6);
    // The target is 120 degrees from the closed pose, so a result above 100 means the door has not
    // swung.
    const float turned = hh::AngleBetween(car->CarDoor->transform().Rotation(), hh::EulerDegrees({0, 120, 0}));
    if (index == 0) EXPECT_LT(turned, 0.01f);
    else EXPECT_GT(turned, 100.0f);
  }
}

TEST_F(DoorTest, BonnetAnimationRunsOnTheFirstFourLevelsOnly) {
  // Indexes 3 and 4 are the two sides of the limit.
  for (int index : {3, 4}) {
    Restart();
    SetLevel(index);
    auto* car = rt.CreateObject("Car")->AddComponent<opendoor>();
    car->Bonet = Make("Bonet");
    auto* animator = car->Bonet->AddComponent<hh::Animator>();
    // Switched off beforehand, so finding it on after one frame is the script's doing.
    animator->SetEnabled(false);
    car->CarDoor = Make("CarDoor");
    rt.Step();
    EXPECT_EQ(animator->Enabled(), index <= 3) << index;
  }
}

}  // namespace
