/*
 * Checks the animation components on objects made in the shared test world. The animator is driven
 * by triggers alone, while the clip and the timeline are timed by running the world's clock past
 * their length.
 */
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/core/runtime.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using namespace hh;

namespace {

class AnimTest : public ::testing::Test {
 protected:
  Runtime& rt = hh::testing::World();
};

TEST_F(AnimTest, AnimatorTriggerEntersItsStateAndIsRecorded) {
  auto* a = rt.CreateObject("a")->AddComponent<Animator>();
  a->states = {"walk", "run", "dead"};
  EXPECT_EQ(a->CurrentState(), "walk");
  a->SetTrigger("run");
  // An unknown name leaves the state as it is but is still recorded.
  a->SetTrigger("unknown");
  EXPECT_EQ(a->CurrentState(), "run");
  // A disabled animator records triggers too, without changing state.
  a->SetEnabled(false);
  a->SetTrigger("dead");
  EXPECT_EQ(a->CurrentState(), "run");
  EXPECT_EQ(a->Triggers(), (std::vector<std::string>{"run", "unknown", "dead"}));
  EXPECT_EQ(a->TriggerCount("run"), 1);
}

TEST_F(AnimTest, AnimationPlaysItsClipForItsLength) {
  auto* a = rt.CreateObject("a")->AddComponent<Animation>();
  a->length = 0.5f;
  rt.Step();
  a->Play();
  rt.RunFor(0.3);
  EXPECT_TRUE(a->IsPlaying());
  // 0.6 s in all, past the clip's 0.5 s.
  rt.RunFor(0.3);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(a->PlayCount(), 1);
}

TEST_F(AnimTest, TimelinePlaysWhenItsObjectIsActivated) {
  auto* o = rt.CreateObject("t");
  // Inactive before the timeline is added, so that activation is what starts it.
  o->SetActive(false);
  auto* t = o->AddComponent<Timeline>();
  t->duration = 1.0f;
  rt.RunFor(0.5);
  EXPECT_FALSE(t->IsPlaying());
  o->SetActive(true);
  EXPECT_TRUE(t->IsPlaying());
  rt.RunFor(1.1);
  EXPECT_FALSE(t->IsPlaying());
}

}  // namespace
