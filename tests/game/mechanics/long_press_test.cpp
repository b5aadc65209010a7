/*
 * Steps a LongButtonClick through short and completed holds and checks the fill image, the
 * object's scale and the level outcome. SetUp wires the button and the enemy's components before
 * its first frame; a test then picks a level index, presses, and runs frames on the virtual clock.
 * Completions are read from the fixture's completes counter, which its event listener raises.
 * Times are measured from the frame where the hold passes its threshold.
 */
#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_image.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/LongButtonClick.h"
#include "tests/game/mechanics/mechanics_fixture.h"
#include "tests/support/test_engine.h"

namespace {

class LongPressTest : public MechanicsTest {
 protected:
  void SetUp() override {
    MechanicsTest::SetUp();
    hh::GameObject* o = rt.CreateObject("HoldButton");
    button = o->AddComponent<LongButtonClick>();
    fill = o->AddComponent<hh::UiImage>();
    SetField(*button, "fillImage", hh::Ref<hh::UiImage>(fill));
    // With two seconds required, one second of holding should show a fill of 1.0 / 2.0 = 0.5.
    button->requiredHoldTime = 2.0f;
    button->Lvl5Cam = Make("Lvl5Cam");
    button->Lvl5Cam->transform().SetPosition({10, 2, 0});
    button->EnemySpecialPos = Make("EnemySpecialPos");
    button->EnemySpecialPos->transform().SetPosition({0, 0, 4});
    hh::GameObject* e = level->Enemy.Get();
    e->AddComponent<hh::NavAgent>();
    e->AddComponent<hh::Animator>();
    // Both components are made inside the arguments of one call, so the language does not fix
    // which of them is added first.
    SetField(*e->AddComponent<EnemyScript>(), "enemy", hh::Ref<hh::Rigidbody>(e->AddComponent<hh::Rigidbody>()));
    rt.Step();
  }

  LongButtonClick* button = nullptr;
  hh::UiImage* fill = nullptr;
};

TEST_F(LongPressTest, ReleasingEarlyResetsTheFillAndNothingElse) {
  // Wired as a scene file wires it: the pointer handler's lists call the control's operations by name.
  auto* pointer = button->gameObject().AddComponent<hh::PointerHandler>();
  pointer->onDown.AddBinding({.target = &button->gameObject(), .component = "LongButtonClick", .operation = "OnPointerDown"});
  pointer->onUp.AddBinding({.target = &button->gameObject(), .component = "LongButtonClick", .operation = "OnPointerUp"});
  pointer->onDown.Invoke();
  rt.RunFor(1.0);
  // The 0.02 margin stands for 0.04 s of a two-second hold, enough for the press and the reading
  // to fall on frame boundaries.
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.02f);
  pointer->onUp.Invoke();
  EXPECT_EQ(fill->FillAmount(), 0.0f);
  // A hold that had gone on would need one more second to fill and one more to end the level, so
  // three seconds would expose it.
  rt.RunFor(3.0);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(button->transform().localScale.x, 1.0f);
}

TEST_F(LongPressTest, AHoldKeptDownAfterCompletingEndsTheLevelOnceOneSecondLater) {
  SetLevel(3);
  button->OnPointerDown();
  const double start = hh::testing::World().time().RealNow();
  while (hh::testing::World().time().RealNow() - start < 2.0) rt.Step();
  // The loop stops at the first frame at or past two seconds, so the delay is measured from the
  // threshold and not from the press.
  const double completedAt = hh::testing::World().time().RealNow();
  rt.RunFor(0.5);  // still held, many frames past the threshold
  EXPECT_EQ(fill->FillAmount(), 1.0f);
  while (completes == 0 && hh::testing::World().time().RealNow() - completedAt < 3) rt.Step();
  EXPECT_NEAR(hh::testing::World().time().RealNow() - completedAt, 1.0, 1.0 / 20);
  // The button is still down here; the extra time shows that a continuing hold does not complete a
  // second time.
  rt.RunFor(3.0);
  EXPECT_EQ(completes, 1);
  EXPECT_NEAR(button->transform().localScale.x, 0.0f, 1e-4f);
}

TEST_F(LongPressTest, LevelIndexFourStagesTheEnemyBeforeTheCamera) {
  SetLevel(4);
  button->OnPointerDown();
  const double start = hh::testing::World().time().RealNow();
  while (hh::testing::World().time().RealNow() - start < 2.0) rt.Step();
  const double completedAt = hh::testing::World().time().RealNow();
  rt.Step();
  hh::Transform& enemy = level->Enemy->transform();
  EXPECT_TRUE(level->Enemy->ActiveSelf());
  EXPECT_EQ(enemy.Position(), hh::Vec3(0, 0, 4));
  // From the enemy at (0, 0, 4) to the camera at (10, 2, 0) is (10, 2, -4); with the height
  // dropped the enemy faces (10, 0, -4), so it turns without tilting.
  EXPECT_LT(hh::AngleBetween(enemy.Rotation(), hh::LookRotation({10, 0, -4})), 0.5f);
  rt.RunFor(0.6);
  EXPECT_LT(hh::AngleBetween(button->Lvl5Cam->transform().localRotation, hh::EulerDegrees({-20.0f, 256.9f, 0.796f})),
            0.01f);
  while (completes == 0 && hh::testing::World().time().RealNow() - completedAt < 7) rt.Step();
  // At this index the level ends five seconds after the threshold, against one second at index 3.
  // The loop's limit of seven turns a missing outcome into a failure instead of a hang.
  EXPECT_NEAR(hh::testing::World().time().RealNow() - completedAt, 5.0, 1.0 / 20);
  rt.RunFor(1.0);
  EXPECT_EQ(completes, 1);
}

}  // namespace
