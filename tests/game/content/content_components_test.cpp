// The content's own components on their own: keyed paths and the keeper's rig.
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "game/content/FigureRig.h"
#include "game/content/KeyframePath.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ContentComponents : public ::testing::Test {
 protected:
  void SetUp() override { rt.Reset(); }
  void TearDown() override { rt.Reset(); }
  hh::Runtime& rt = hh::Runtime::Get();
};

TEST_F(ContentComponents, KeyframePathPassesThroughItsKeysAndHoldsTheLast) {
  hh::GameObject* moved = rt.CreateObject("Moved");
  moved->SetActive(false);
  auto* path = moved->AddComponent<KeyframePath>();
  path->keys = {{0, {0, 0, 0}, {0, 0, 0}}, {1, {4, 0, 0}, {0, 90, 0}}, {2, {4, 0, 4}, {0, 90, 0}}, {3, {4, 0, 4}, {0, 90, 0}}};
  moved->SetActive(true);
  struct Row {
    double at;
    hh::Vec3 position;
  };
  for (Row row : {Row{1.0, {4, 0, 0}}, Row{2.0, {4, 0, 4}}, Row{2.5, {4, 0, 4}}, Row{5.0, {4, 0, 4}}}) {
    SCOPED_TRACE("t = " + std::to_string(row.at));
    rt.RunFor(row.at - path->Elapsed());
    EXPECT_LT(glm::length(moved->transform().localPosition - row.position), 0.12f);
  }
  EXPECT_NEAR(moved->transform().LocalEulerAngles().y, 90.0f, 0.5f);
}

TEST_F(ContentComponents, KeyframePathStartsAgainOnEveryActivation) {
  hh::GameObject* cam = rt.CreateObject("Cam");
  auto* path = cam->AddComponent<KeyframePath>();
  path->keys = {{0, {0, 5, 0}, {0, 0, 0}}, {1, {0, 1, 0}, {0, 0, 0}}};
  rt.RunFor(2);
  cam->SetActive(false);
  cam->SetActive(true);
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
    keeper->transform().localPosition.z += 2.0f * static_cast<float>(kFrame);
    rt.Step(kFrame);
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

TEST_F(ContentComponents, FigureRigStandsStillWhenItDoesNotMove) {
  hh::GameObject* keeper = rt.CreateObject("Keeper");
  keeper->AddComponent<hh::Animator>()->states = {"walk"};
  auto* rig = keeper->AddComponent<FigureRig>();
  rig->legL = rt.CreateObject("LegL", keeper);
  rt.RunFor(2);
  EXPECT_NEAR(rig->Current().legL, 0.0f, 0.5f);
}

}  // namespace
