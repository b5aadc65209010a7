/*
 * Checks the timed sequence that CutRope starts from ActiveCutfun, and how a second rope in the
 * scene is treated. SetUp gives the rope three pieces, a button, hands and hidden sparks; the
 * tests then run real time past the points where these change. The end of a cut is seen in
 * level->itemCheck.
 */
#include "engine/anim/animator.h"
#include "engine/platform/log.h"
#include "game/mechanics/CutRope.h"
#include "tests/game/mechanics/mechanics_fixture.h"
#include "tests/support/test_engine.h"

namespace {

class RopeTest : public MechanicsTest {
 protected:
  void SetUp() override {
    MechanicsTest::SetUp();
    hh::GameObject* o = rt.CreateObject("Rope");
    rope = o->AddComponent<CutRope>();
    rope->anim = o->AddComponent<hh::Animator>();
    for (int i = 0; i < 3; ++i) rope->Roplist.emplace_back(Make("Piece" + std::to_string(i)));
    rope->RopButton = Make("RopeCutButton");
    rope->Hands = Make("Hands");
    rope->myPartical = Make("Sparks", false);
    rt.Step();
  }

  CutRope* rope = nullptr;
};

TEST_F(RopeTest, CutHidesThePiecesAtThreeSecondsAndTheHandsAtFourOfRealTime) {
  // At this scale three real seconds are 0.9 game seconds, so scaled waits would miss the checks
  // below.
  hh::testing::World().time().SetScale(0.3f);
  rope->ActiveCutfun();
  EXPECT_EQ(rope->anim->TriggerCount("cutmyrop"), 1);
  // The checks bracket the three-second mark at 2.95 and 3.05 s; the last run reaches 4.05 s, just
  // past four.
  rt.RunFor(2.95);
  EXPECT_TRUE(rope->Roplist[0]->ActiveSelf());
  rt.RunFor(0.1);
  for (auto& piece : rope->Roplist) EXPECT_FALSE(piece->ActiveSelf());
  EXPECT_TRUE(rope->myPartical->ActiveSelf());
  EXPECT_FALSE(rope->RopButton->ActiveSelf());
  EXPECT_TRUE(rope->Hands->ActiveSelf());
  EXPECT_FALSE(level->itemCheck);
  rt.RunFor(1.0);
  EXPECT_FALSE(rope->Hands->ActiveSelf());
  EXPECT_TRUE(level->itemCheck);
}

// CUT pressed twice: the second cut ends after the first has won the level and the player, with
// his hands, is gone. It ends quietly.
TEST_F(RopeTest, ACutThatEndsAfterThePlayerIsGoneEndsQuietly) {
  rope->ActiveCutfun();
  rt.RunFor(0.5);
  rope->ActiveCutfun();
  // This is 4.1 s after the first press, so the first cut is over, while the second, pressed at
  // 0.5 s, is due at 4.5 s.
  rt.RunFor(3.6);
  ASSERT_TRUE(level->itemCheck);
  rt.Destroy(rope->Hands.Get());
  rt.Destroy(rope->RopButton.Get());
  // Carries the second cut past its end with its hands and button already destroyed.
  rt.RunFor(1.0);
  EXPECT_TRUE(level->itemCheck);
}

TEST_F(RopeTest, ASecondRopeIsNotRegisteredAndSaysSo) {
  hh::LogCapture log;
  rt.CreateObject("Rope2")->AddComponent<CutRope>();
  EXPECT_EQ(CutRope::instance.Get(), rope);
  EXPECT_TRUE(log.ContainsSubstring("A second CutRope on 'Rope2' is not registered"));
}

}  // namespace
