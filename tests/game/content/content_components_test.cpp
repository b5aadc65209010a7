// The content's own components on their own: keyed paths and the keeper's rig.
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "game/content/FigureRig.h"
#include "game/content/KeyframePath.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ContentComponents : public ::testing::Test {
 protected:
  // The tests keep using this reference after RenewEngine(), so World() must still be valid
  // through it once the engine is renewed.
  hh::Runtime& rt = hh::testing::World();
};

TEST_F(ContentComponents, KeyframePathPassesThroughItsKeysAndHoldsTheLast) {
  hh::GameObject* moved = rt.CreateObject("Moved");
  // Held inactive while the keys are filled in, so that the path starts with all of them in place
  // when it is activated.
  moved->SetActive(false);
  auto* path = moved->AddComponent<KeyframePath>();
  // Each key is a time, a position and Euler angles. The last two differ only in time, so 2.5
  // falls in a rest and 5.0 lies beyond the end.
  path->keys = {{0, {0, 0, 0}, {0, 0, 0}}, {1, {4, 0, 0}, {0, 90, 0}}, {2, {4, 0, 4}, {0, 90, 0}}, {3, {4, 0, 4}, {0, 90, 0}}};
  moved->SetActive(true);
  struct Row {
    double at;
    hh::Vec3 position;
  };
  for (Row row : {Row{1.0, {4, 0, 0}}, Row{2.0, {4, 0, 4}}, Row{2.5, {4, 0, 4}}, Row{5.0, {4, 0, 4}}}) {
    SCOPED_TRACE("t = " + std::to_string(row.at));
    // Runs only what is still missing: after the row at 1.0, the row at 2.0 adds about one second,
    // and overshoot does not pile up from row to row.
    rt.RunFor(row.at - path->Elapsed());
    // Between the first keys the path covers 4 units in a second, about 0.07 in a 1/60 s frame, so
    // the tolerance forgives a frame of overshoot but not a missed key.
    EXPECT_LT(glm::length(moved->transform().localPosition - row.position), 0.12f);
  }
  EXPECT_NEAR(moved->transform().LocalEulerAngles().y, 90.0f, 0.5f);
}

TEST_F(ContentComponents, KeyframePathStartsAgainOnEveryActivation) {
  hh::GameObject* cam = rt.CreateObject("Cam");
  auto* path = cam->AddComponent<KeyframePath>();
  path->keys = {{0, {0, 5, 0}, {0, 0, 0}}, {1, {0, 1, 0}, {0, 0, 0}}};
  // Two seconds is past the last key, so the height has left 5 before the object is switched off
  // and on.
  rt.RunFor(2);
  cam->SetActive(false);
  cam->SetActive(true);
  // No frame runs after the activation, so the path has to apply its first key while being
  // activated, not in its next update.
  EXPECT_FLOAT_EQ(cam->transform().localPosition.y, 5.0f);
}

TEST_F(ContentComponents, FigureRigSwingsItsLegsWhileWalkingRaisesItsArmsToAttackAndFallsWhenDead) {
  hh::GameObject* keeper = rt.CreateObject("Keeper");
  auto* animator = keeper->AddComponent<hh::Animator>();
  animator->states = {"walk", "run", "attack", "dead"};
  auto* rig = keeper->AddComponent<FigureRig>();
  rig->body = rt.CreateObject("Body", keeper);
  rig->legL = rt.CreateObject("LegL", rig->body.Get());
  rig->armL = rt.CreateObject("ArmL", rig->body.Get());
  rt.Step(kFrame);
  float widest = 0;
  for (int i = 0; i < 120; ++i) {  // two seconds at walking pace
    // The rig is given no speed; it has to see the pace in the object's own movement, here 2 / 60
    // or about 0.033 units a frame.
    keeper->transform().localPosition.z += 2.0f * static_cast<float>(kFrame);
    rt.Step(kFrame);
    // The widest angle is kept because the leg swings through zero, and the last frame could catch
    // it anywhere.
    widest = std::max(widest, std::abs(rig->Current().legL));
  }
  EXPECT_GT(widest, 15.0f) << "legs swing at walking pace";
  animator->SetTrigger("attack");
  rt.RunFor(1);
  EXPECT_LT(rig->Current().armL, -120.0f) << "arms up over the player";
  animator->SetTrigger("dead");
  rt.RunFor(2);
  EXPECT_GT(rig->Current().fall, 70.0f);
}

// The keeper's rig moved along +z at a pace in a state: how often its left leg crosses the middle,
// how wide it swings, and where the head ends up, with a target off to its right.
struct Gait {
  int crossings = 0;
  float widest = 0;
  FigureRig::Pose last;
  hh::Vec3 headEuler{0, 0, 0};
};

// Every call adds another keeper and player to the world, so callers renew the engine between runs
// they want to compare.
Gait Walk(hh::Runtime& rt, const std::string& state, float pace) {
  hh::GameObject* keeper = rt.CreateObject("Keeper");
  auto* animator = keeper->AddComponent<hh::Animator>();
  animator->states = {"walk", "run", "attack", "dead"};
  auto* rig = keeper->AddComponent<FigureRig>();
  rig->body = rt.CreateObject("Body", keeper);
  rig->head = rt.CreateObject("Head", rig->body.Get());
  rig->legL = rt.CreateObject("LegL", rig->body.Get());
  rig->armL = rt.CreateObject("ArmL", rig->body.Get());
  rig->target = rt.CreateObject("Player");
  rig->target->transform().localPosition = {6, 0, 0};
  rt.Step(kFrame);
  animator->SetTrigger(state);
  Gait g;
  float before = 0;
  for (int i = 0; i < 240; ++i) {  // four seconds
    keeper->transform().localPosition.z += pace * static_cast<float>(kFrame);
    // The target keeps pace along z, so it stays exactly 6 units to the side; otherwise the head's
    // angle would shrink as the keeper moved past.
    rig->target->transform().localPosition.z = keeper->transform().localPosition.z;
    rt.Step(kFrame);
    const float leg = rig->Current().legL;
    // The first half second is left out, so the change into the state is not measured. A leg
    // resting at zero counts as not positive and so adds no crossings.
    if (i > 30 && (leg > 0) != (before > 0)) ++g.crossings;
    if (i > 30) g.widest = std::max(g.widest, std::abs(leg));
    before = leg;
  }
  g.last = rig->Current();
  g.headEuler = rig->head->transform().LocalEulerAngles();
  return g;
}

TEST_F(ContentComponents, FigureRigRunsWithQuickerWiderStepsAndTurnsItsHeadToThePlayerOnlyInTheChase) {
  const Gait walk = Walk(rt, "walk", 2.0f);
  hh::testing::RenewEngine();
  const Gait run = Walk(rt, "run", 4.5f);
  EXPECT_GT(walk.crossings, 4) << "the walk steps";
  // Integer arithmetic: 5 walking crossings give 5 * 3 / 2 = 7, so the run needs at least 8.
  EXPECT_GT(run.crossings, walk.crossings * 3 / 2) << "the run's steps come quicker";
  EXPECT_GT(run.widest, walk.widest + 10) << "and swing wider";
  EXPECT_GT(run.last.lean, walk.last.lean + 5) << "it leans into the run";
  EXPECT_NEAR(walk.last.headTurn, 0, 1) << "walking its round it does not look for the player";
  EXPECT_GT(run.last.headTurn, 60) << "chasing, it looks at the player off to its right";
  EXPECT_GT(run.headEuler.y, 60) << "and the head object is turned so";
  hh::testing::RenewEngine();
  const Gait caught = Walk(rt, "attack", 0.0f);
  EXPECT_GT(caught.last.headTurn, 60) << "it looks at whom it catches";
  EXPECT_LT(caught.last.armL, run.last.armL - 90) << "the catch pose is not a running one: arms over the player";
  EXPECT_GT(caught.last.lean, 15);
}

TEST_F(ContentComponents, FigureRigStandsStillWhenItDoesNotMove) {
  hh::GameObject* keeper = rt.CreateObject("Keeper");
  keeper->AddComponent<hh::Animator>()->states = {"walk"};
  // Only one leg is given; the body, head and arms stay unset, and the rig has to run without
  // them.
  auto* rig = keeper->AddComponent<FigureRig>();
  rig->legL = rt.CreateObject("LegL", keeper);
  rt.RunFor(2);
  EXPECT_NEAR(rig->Current().legL, 0.0f, 0.5f);
}

}  // namespace
