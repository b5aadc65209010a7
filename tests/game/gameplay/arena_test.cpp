#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/core/GameData.h"
#include "game/gameplay/GameplayArena.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

// The arena played as a player would: walking by the move axis, the grab button, the enemy's patrol
// and catch on the navigation mesh, the finish volume.
class ArenaTest : public GameplayTest {
 protected:
  void Enter(int levelIndex) {
    GameplayArena::Register();
    manager->LevelSelected = levelIndex;
    rt.LoadSceneNow(GameplayArena::kSceneName);
    ASSERT_TRUE(GamePlayHandler::instance);
    level = GamePlayHandler::instance.Get();
    ui = UIManager::Instance.Get();
  }
  // Holds the forward key, which walks as a full push of the move stick does.
  void WalkForward() { hh::Input::InjectKey(hh::Key::W, true); }
  hh::GameObject* Control(const std::string& name) const { return rt.Find(name); }
  hh::Vec3 PlayerAt() const { return level->Player->transform().Position(); }
};

TEST_F(ArenaTest, IntroThenPlayWithTheLevelsPlacesAndTimer) {
  Enter(6);
  rt.Step(kFrame);
  EXPECT_TRUE(level->CutCams[6]->ActiveSelf());
  EXPECT_TRUE(ui->ObjectivePannel->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return level->Timer->ActiveSelf(); }, 8));
  EXPECT_TRUE(level->Player->ActiveSelf());
  EXPECT_TRUE(level->Enemy->ActiveSelf());
  EXPECT_FALSE(ui->ObjectivePannel->ActiveSelf());
  rt.Step(kFrame);
  EXPECT_EQ(TimerScript::instance->text->text, "01:59");
  for (const char* name : {"PauseButton", "HelpButton", "MoveStick", "LookArea"}) EXPECT_TRUE(Control(name)) << name;
}

TEST_F(ArenaTest, StealingATreasureAndReachingTheFinishWinsLevelSix) {
  Enter(6);
  ASSERT_TRUE(RunUntil([&] { return level->Timer->ActiveSelf(); }, 8));
  WalkForward();
  ASSERT_TRUE(RunUntil([&] { return Control("GrabButton") != nullptr; }, 8)) << "at " << PlayerAt().z;
  Control("GrabButton")->GetComponent<hh::Button>()->onClick.Invoke();
  EXPECT_EQ(level->itemsCount, 1);
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 15)) << "at " << PlayerAt().z;
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(GameData::Shared().LevelCompleted, 7);
  EXPECT_TRUE(ui->LevelCompletePannel->ActiveSelf());
}

TEST_F(ArenaTest, StandingOnThePatrolLoopGetsCaughtAndLoses) {
  Enter(6);
  level->GameLevels[6].Playerpos->transform().SetPosition({-4, 0, -8});
  ASSERT_TRUE(RunUntil([&] { return level->Timer->ActiveSelf(); }, 8));
  ASSERT_TRUE(RunUntil([&] { return fails == 1; }, 40));
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(ui->LevelFailedPannel->ActiveSelf());
}

TEST_F(ArenaTest, ReachingTheFinishWithoutATreasureDoesNotWin) {
  Enter(6);
  ASSERT_TRUE(RunUntil([&] { return level->Timer->ActiveSelf(); }, 8));
  WalkForward();
  rt.RunFor(16);
  EXPECT_GT(PlayerAt().z, 18.0f);
  EXPECT_EQ(completes, 0);
}

TEST_F(ArenaTest, LevelOneIsWonByWalkingAlongTheWall) {
  Enter(1);
  ASSERT_TRUE(RunUntil([&] { return level->Timer->ActiveSelf(); }, 8));
  WalkForward();
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 20)) << "at " << PlayerAt().z;
  EXPECT_EQ(fails, 0);
}

}  // namespace
