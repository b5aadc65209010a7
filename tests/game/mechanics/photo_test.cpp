/*
 * Checks how ChangeDot turns what the camera looks at into a reticle colour, button visibility and
 * a photo view, and how a shot then wins the level. SetUp builds the camera and the objects the
 * component refers to, and Target puts a box in the line of sight. The aiming tests step a frame
 * and read the resulting state. The last test calls TakeShot directly and follows its real-time
 * waits until the fixture counts a completion.
 */
#include "engine/anim/animator.h"
#include "engine/core/layers.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "game/mechanics/ChangeDot.h"
#include "game/mechanics/EnemyScript.h"
#include "tests/game/mechanics/mechanics_fixture.h"
#include "tests/support/test_engine.h"

namespace {

class PhotoTest : public MechanicsTest {
 protected:
  void SetUp() override {
    MechanicsTest::SetUp();
    hh::GameObject* view = rt.CreateObject("Main Camera");
    view->SetTag("MainCamera");
    view->AddComponent<hh::Camera>();
    hh::GameObject* aim = rt.CreateObject("Aim");
    dot = aim->AddComponent<ChangeDot>();
    dot->cross = Make("Cross")->AddComponent<hh::UiImage>();
    dot->DoorButton = Make("DoorButton");
    // Starts hidden, so a test that finds it shown knows the component did it.
    dot->PhotoButton = Make("PhotoButton", false);
    dot->flashlight = Make("Flash", false);
    dot->PhotoCam = Make("PhotoCam");
    dot->PhotoImage = Make("PhotoImage", false);
    // Order matters: "Before" becomes child 0 and "After" child 1, and the shot test tells them
    // apart by index.
    Make("Before")->transform().SetParent(&dot->PhotoImage->transform());
    Make("After", false)->transform().SetParent(&dot->PhotoImage->transform());
    // Long enough for the box five units away, and different from the 15 that level index 0 sets.
    dot->rayLength = 20;
  }
  // A box straight ahead of the camera.
  hh::GameObject* Target(const std::string& tag, const std::string& layer) {
    hh::GameObject* o = rt.CreateObject("Target");
    o->SetTag(tag);
    o->SetLayer(hh::testing::World().layers().Define(layer));
    o->transform().SetPosition({0, 0, 5});
    o->AddComponent<hh::BoxCollider>();
    return o;
  }

  ChangeDot* dot = nullptr;
};

TEST_F(PhotoTest, AimingAtNothingHidesBothButtonsAndWhitensTheReticle) {
  SetLevel(3);
  // Red beforehand, so the white found after the step must have been written by the component.
  dot->cross->color = {1, 0, 0, 1};
  rt.Step();
  EXPECT_FALSE(dot->PhotoButton->ActiveSelf());
  EXPECT_FALSE(dot->DoorButton->ActiveSelf());
  EXPECT_EQ(dot->cross->color, (hh::Color{1, 1, 1, 1}));
  EXPECT_FALSE(dot->PhotoImage->ActiveSelf());
  EXPECT_EQ(dot->rayLength, 20);
}

// One row of the aiming table: tag, layer and camcheck are the input, red and photoButton the
// expected result.
struct AimCase {
  std::string tag;
  std::string layer;
  bool camcheck;
  bool red;
  bool photoButton;
};

TEST_F(PhotoTest, ReticleAndPhotoControlFollowTagLayerAndCamera) {
  // Red follows the layer whatever the tag. The photo button needs the Enemy tag, the Interactable
  // layer and camcheck together: the third row has them, and the others lack exactly one each.
  const AimCase cases[] = {
      {"Untagged", "Interactable", true, true, false},
      {"Enemy", "Interactable", false, true, false},
      {"Enemy", "Interactable", true, true, true},
      {"Enemy", "Default", true, false, false},
  };
  for (const AimCase& c : cases) {
    // Restart runs this class's own SetUp again, which replaces dot and level. Setting camcheck or
    // adding the target before it would be lost with the old scene.
    Restart();
    level->camcheck = c.camcheck;
    Target(c.tag, c.layer);
    rt.Step();
    EXPECT_EQ(dot->cross->color, c.red ? (hh::Color{1, 0, 0, 1}) : (hh::Color{1, 1, 1, 1})) << c.tag << c.layer;
    EXPECT_EQ(dot->PhotoButton->ActiveSelf(), c.photoButton) << c.tag << c.layer << c.camcheck;
    // Holds for the Default layer too: having something in the line of sight is enough to keep the
    // door button.
    EXPECT_TRUE(dot->DoorButton->ActiveSelf());
  }
}

TEST_F(PhotoTest, PhotoPressedOnTheEnemyOpensThePhotoView) {
  level->camcheck = true;
  // Make leaves it active, so it is switched off first to let the press prove that it comes on.
  dot->PhotoCam->SetActive(false);
  Target("Enemy", "Interactable");
  rt.Step();
  hh::LogCapture log;
  // The button is down for exactly one frame, after a frame in which the target was already in
  // view.
  hh::testing::World().input().PressButton("Photo");
  rt.Step();
  hh::testing::World().input().ReleaseButton("Photo");
  EXPECT_TRUE(dot->PhotoCam->ActiveSelf());
  EXPECT_TRUE(dot->PhotoImage->ActiveSelf());
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Enemy CrossPlatform"));
  EXPECT_TRUE(log.Contains(hh::LogLevel::Debug, "TargetIn check"));
}

TEST_F(PhotoTest, LevelIndexZeroShowsThePhotoImageAndAimsFifteen) {
  SetLevel(0);
  rt.Step();
  EXPECT_TRUE(dot->PhotoImage->ActiveSelf());
  EXPECT_EQ(dot->rayLength, 15);
}

TEST_F(PhotoTest, TakeShotFreezesFlashesSwapsAndCompletesAfterTwoPointOneRealSeconds) {
  hh::GameObject* e = level->Enemy.Get();
  e->AddComponent<hh::NavAgent>();
  e->AddComponent<hh::Animator>();
  auto* body = e->AddComponent<hh::Rigidbody>();
  SetField(*e->AddComponent<EnemyScript>(), "enemy", hh::Ref<hh::Rigidbody>(body));
  dot->PhotoImage->SetActive(true);
  rt.Step();
  // Taken before the shot so that its four waits are included. The expected 2.1 s has a margin of
  // 4.5 / 60 = 0.075 s, a little over one sixtieth of a second for each wait.
  const double start = hh::testing::World().time().RealNow();
  dot->TakeShot();
  // Checked with no frame in between: the freeze and the flash happen inside the call itself.
  EXPECT_EQ(hh::testing::World().time().Scale(), 0.0f);
  EXPECT_TRUE(dot->flashlight->ActiveSelf());
  // Game time stands still at scale 0, so the swap can come about only if the waits run on real
  // time.
  rt.RunFor(0.3);
  EXPECT_TRUE(dot->PhotoImage->transform().GetChild(1)->gameObject().ActiveSelf());
  EXPECT_FALSE(dot->PhotoImage->transform().GetChild(0)->gameObject().ActiveSelf());
  EXPECT_FALSE(dot->PhotoCam->ActiveSelf());
  // Now 0.65 s after the shot: the freeze and the flash are over, while the level is still to be
  // completed.
  rt.RunFor(0.35);
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
  EXPECT_FALSE(dot->flashlight->ActiveSelf());
  while (completes == 0 && hh::testing::World().time().RealNow() - start < 3) rt.Step();
  // Each of the four waits ends on a frame boundary.
  EXPECT_NEAR(hh::testing::World().time().RealNow() - start, 2.1, 4.5 / 60);
  EXPECT_NEAR(dot->PhotoImage->transform().localScale.x, 0.0f, 1e-4f);
}

}  // namespace
