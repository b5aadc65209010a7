/*
 * Steps the runtime frame by frame through levels of the arena and checks what a player would meet
 * there. A case enters a level, lets the intro play or runs it to its end, then moves the player
 * or holds a key and waits for the outcome counters or the keeper's state to change. Waits have a
 * limit in seconds, so a level that never ends fails the case instead of hanging it.
 */
#include "engine/input/input.h"
#include "game/core/GameData.h"
#include "game/gameplay/TimerScript.h"
#include "game/mechanics/EnemyScript.h"
#include "tests/game/gameplay/arena_fixture.h"
#include "tests/support/test_engine.h"

namespace {

// Level play in the arena as a player has it: the intro, walking, the keeper's patrol and catch on
// the navigation mesh, the finish volume.

TEST_F(ArenaTest, IntroThenPlayWithTheLevelsPlacesAndTimer) {
  Enter(6);
  rt.Step(kFrame);
  EXPECT_TRUE(Level().CutCams[6]->ActiveSelf());
  EXPECT_TRUE(Ui().ObjectivePannel->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return Level().Timer->ActiveSelf(); }, 8));
  EXPECT_TRUE(Level().Player->ActiveSelf());
  EXPECT_TRUE(Level().Enemy->ActiveSelf());
  EXPECT_FALSE(Ui().ObjectivePannel->ActiveSelf());
  EXPECT_NEAR(glm::distance(PlayerAt(), Level().GameLevels[6].Playerpos->transform().Position()), 0, 0.1f);
  rt.Step(kFrame);
  EXPECT_EQ(TimerScript::instance->text->text, "01:59");
  for (const char* name : {"PauseButton", "HelpButton", "MoveArea", "LookArea"}) EXPECT_TRUE(Named(name)) << name;
}

TEST_F(ArenaTest, StealingATreasureAndReachingTheFinishWinsLevelSix) {
  Enter(6);
  RunIntro();
  Grab("Yard/Items/Watch");
  EXPECT_EQ(Level().itemsCount, 1);
  // Stands short of the finish, so the player has to enter it by walking; the case below is put
  // down further along, at z 15.5.
  PutPlayer({-6, 0, 13}, 0);
  hh::testing::World().input().InjectKey(hh::Key::W, true);  // walks on into the finish, as the stick's full push does
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 5)) << "at " << PlayerAt().z;
  hh::testing::World().input().InjectKey(hh::Key::W, false);
  EXPECT_EQ(fails, 0);
  // A win at index 6 stores 6 + 1.
  EXPECT_EQ(GameData::Shared().LevelCompleted, 7);
  EXPECT_TRUE(Ui().LevelCompletePannel->ActiveSelf());
}

TEST_F(ArenaTest, ReachingTheFinishWithoutATreasureDoesNotWin) {
  Enter(6);
  RunIntro();
  PutPlayer({-6, 0, 15.5f});
  rt.RunFor(2);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(Level().Player->ActiveSelf());
}

TEST_F(ArenaTest, StandingOnThePatrolLoopGetsCaughtAndLoses) {
  Enter(6);
  // The end of the intro puts the player at this place, so it has to move before RunIntro.
  Level().GameLevels[6].Playerpos->transform().SetPosition({9, -2, 8});
  RunIntro();
  ASSERT_TRUE(RunUntil([&] { return fails == 1; }, 30));
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(Ui().LevelFailedPannel->ActiveSelf());
}

TEST_F(ArenaTest, LevelOneIsWonByWalkingAlongTheWallUnseen) {
  Enter(1);
  RunIntro();
  hh::testing::World().input().InjectKey(hh::Key::W, true);
  bool chased = false;
  ASSERT_TRUE(RunUntil([&] {
    // Polled before every frame and never cleared, so a chase that starts and ends again on the
    // way still counts.
    chased = chased || (EnemyScript::Instance && EnemyScript::Instance->SoundCheck);
    return completes == 1;
  }, 8)) << "at " << PlayerAt().z;
  hh::testing::World().input().InjectKey(hh::Key::W, false);
  EXPECT_FALSE(chased);
  EXPECT_EQ(fails, 0);
}

TEST_F(ArenaTest, OnLevelOneTheKeeperSeesFromThirtyMetres) {
  for (float metres : {29.5f, 30.5f}) {
    SCOPED_TRACE(metres);
    // The framework has already set the fixture up once, so each distance first undoes the set-up
    // before it. The last one is left for the framework's own TearDown.
    TearDown();
    SetUp();
    Enter(1);
    RunIntro();
    const hh::Vec3 keeper = Level().Enemy->transform().Position();
    // The unit direction makes the offset exactly the distance asked for: 29.5 gives about (-20.9,
    // 0, -20.9), just inside the limit, and 30.5 falls just outside.
    const hh::Vec3 away = glm::normalize(hh::Vec3(-1, 0, -1)) * metres;
    Player().transform().SetPosition(keeper + away);
    rt.Step(kFrame);
    EXPECT_EQ(EnemyScript::Instance->SoundCheck, metres < 30);
  }
}

}  // namespace
