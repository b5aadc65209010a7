/*
 * Checks what entering the finish trigger does on each level: nothing yet, complete at once, start
 * a finishing stage with its own object and camera, or play the last cinematic. Each test picks
 * the level, steps one frame so that the level set-up is over, writes the item progress, and only
 * then lets the player in through Enter. Results are read from the completion count, the stopped
 * timer, the controls and the objects shown.
 */
#include "engine/anim/timeline.h"
#include "game/mechanics/FinalChck.h"
#include "tests/game/mechanics/mechanics_fixture.h"
#include "tests/support/test_engine.h"

namespace {

class FinishTest : public MechanicsTest {
 protected:
  void SetUp() override {
    MechanicsTest::SetUp();
    finish = rt.CreateObject("Finish")->AddComponent<FinalChck>();
    // Everything the trigger may show starts hidden, so an active object afterwards was shown by
    // it.
    finish->lvl3Partical = Make("lvl3Partical", false);
    finish->GasCaanActive = Make("GasCan", false);
    finish->WrenchActive = Make("Wrench", false);
    finish->AirPumpActive = Make("AirPump", false);
    for (int i = 0; i < 3; ++i) finish->EndCam.emplace_back(Make("EndCam" + std::to_string(i), false));
    finish->LvlFineshPanel = Make("FinishPanel", false);
    finish->lvl9Cam = Make("lvl9Cam", false);
    finish->lvl9TimeLine = Make("lvl9TimeLine", false);
    finish->lvl9TimeLine->AddComponent<hh::Timeline>();
  }
  // After the first frame, whose level set-up clears the item task.
  void Enter(const std::string& tag = "Player") {
    finish->OnTriggerEnter(Toucher(tag));
    rt.Step();
  }
  bool Stopped() const { return timer->LevelCompleteOrFailed; }

  FinalChck* finish = nullptr;
};

// The first three fields are the state on arrival, the rest what must hold one frame later.
struct FinishCase {
  int levelIndex;
  int itemsCount;
  bool itemCheck;
  int completes;     // level-complete calls at once
  bool stage;        // the finishing panel is shown
  bool playerStays;  // the player object stays active
};

TEST_F(FinishTest, ArrivalEndsOrStagesEachLevelByIndexAndProgress) {
  // Index 1 completes on arrival alone. Indexes 2 to 4 need an item counted and then start a
  // stage; at index 2 the task flag without a count does nothing. Index 5 completes only with the
  // flag as well, index 6 on the count alone, and index 0 never here.
  const FinishCase cases[] = {
      {1, 0, false, 1, false, true}, {2, 0, true, 0, false, true},  {2, 1, false, 0, true, false},
      {3, 1, false, 0, true, false}, {4, 1, false, 0, true, true},  {5, 1, false, 0, false, true},
      {5, 1, true, 1, false, true},  {6, 1, false, 1, false, true}, {6, 0, true, 0, false, true},
      {0, 1, true, 0, false, true},
  };
  for (const FinishCase& c : cases) {
    Restart();
    SetLevel(c.levelIndex);
    rt.Step();
    level->itemsCount = c.itemsCount;
    level->itemCheck = c.itemCheck;
    hh::Ref<hh::GameObject> playerRef(player);  // a win removes the player; only a live one is looked at
    Enter();
    const std::string at = "level " + std::to_string(c.levelIndex) + " items " + std::to_string(c.itemsCount);
    EXPECT_EQ(completes, c.completes) << at;
    EXPECT_EQ(finish->LvlFineshPanel->ActiveSelf(), c.stage) << at;
    EXPECT_EQ(Stopped(), c.stage) << at;
    // The controls stay only when the arrival changed nothing; a stage and a completion both hide
    // them.
    EXPECT_EQ(level->PlayerControlsUI->ActiveSelf(), !c.stage && c.completes == 0) << at;
    if (playerRef) {
      EXPECT_EQ(playerRef->ActiveSelf(), c.playerStays) << at;
    }
    // Only the stage on index 4 sets this flag, which later turns the enemy's catch into a win.
    EXPECT_EQ(level->lvl8check, c.levelIndex == 4 && c.stage) << at;
  }
}

TEST_F(FinishTest, FinishingStagesShowTheirObjectAndEndCamera) {
  struct Stage {
    int levelIndex;
    // A pointer to member lets one loop check a different field of FinalChck for each level.
    hh::Ref<hh::GameObject> FinalChck::*shown;
    size_t endCam;
  };
  for (const Stage& s : {Stage{2, &FinalChck::GasCaanActive, 0}, Stage{3, &FinalChck::WrenchActive, 1},
                         Stage{4, &FinalChck::AirPumpActive, 2}}) {
    Restart();
    SetLevel(s.levelIndex);
    rt.Step();
    level->itemsCount = 1;
    Enter();
    EXPECT_TRUE((finish->*s.shown)->ActiveSelf()) << s.levelIndex;
    // Exactly one end camera may be on: index 2 uses camera 0, index 3 camera 1 and index 4 camera
    // 2.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(finish->EndCam[i]->ActiveSelf(), i == s.endCam) << s.levelIndex;
  }
}

TEST_F(FinishTest, LevelIndexOneCompletesOnThePlayerWhateverEnteredFirst) {
  SetLevel(1);
  rt.Step();
  // An object that is not the player still marks the task done here, but completing waits for the
  // player.
  Enter("Untagged");
  EXPECT_TRUE(level->itemCheck);
  EXPECT_EQ(completes, 0);
  finish->OnTriggerEnter(Toucher("Player"));
  EXPECT_EQ(completes, 1);
}

TEST_F(FinishTest, LastLevelPlaysItsCinematicAndCompletesElevenPointOneRealSecondsLater) {
  SetLevel(7);
  rt.Step();
  level->itemsCount = 1;
  Enter();
  EXPECT_TRUE(finish->lvl9Cam->ActiveSelf());
  EXPECT_TRUE(finish->lvl9TimeLine->GetComponent<hh::Timeline>()->IsPlaying());
  EXPECT_FALSE(player->ActiveSelf());
  EXPECT_TRUE(Stopped());
  // At this scale the 11.2 s run below are only about 4.5 s of game time, so a wait counted in
  // game time would not be over.
  hh::testing::World().time().SetScale(0.4f);
  rt.RunFor(10.9);
  EXPECT_EQ(completes, 0);
  rt.RunFor(0.3);
  EXPECT_EQ(completes, 1);
}

TEST_F(FinishTest, LevelIndexThreeShowsItsParticlesFromTheFirstFrame) {
  SetLevel(3);
  // Nobody enters the trigger here; the particles come from the first frame alone.
  rt.Step();
  EXPECT_TRUE(finish->lvl3Partical->ActiveSelf());
}

}  // namespace
