#include "engine/core/time.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/EnemyScript.h"
#include "tests/game/bot/bot_fixture.h"
#include "tests/support/test_engine.h"

namespace {

// On index 4 the pumped tyre stages the keeper beside the player, who is chased by design.
TEST_F(BotTest, WinsEveryArenaLevelWithoutBeingChased) {
  for (int index = 0; index < 8; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    TearDown();
    SetUp();
    Enter(index);
    bot->Start(AutoPlayer::Mode::Win);
    bool chased = false;
    for (double t = 0; t < 100 && completes + fails == 0; t += kFrame) {
      rt.Step(kFrame);
      chased = chased || (EnemyScript::Instance && EnemyScript::Instance->SoundCheck);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    if (index != 4) {
      EXPECT_FALSE(chased);
    }
  }
}

TEST_F(BotTest, LosesByWalkingIntoTheEnemy) {
  Enter(6);
  bot->Start(AutoPlayer::Mode::Lose);
  ASSERT_TRUE(RunToOutcome(80));
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(EnemyScript::Instance == nullptr || EnemyScript::Instance->PlayerCaptured);
}

TEST_F(BotTest, StoppedItLetsGoOfTheStick) {
  Enter(1);
  bot->Start(AutoPlayer::Mode::Win);
  rt.RunFor(8);
  ASSERT_TRUE(GamePlayHandler::instance->Player->ActiveSelf());
  bot->Stop();
  EXPECT_FALSE(bot->Active());
  rt.Step(kFrame, 3);
  hh::Vec3 before = GamePlayHandler::instance->Player->transform().Position();
  rt.RunFor(2);
  EXPECT_LT(glm::length(GamePlayHandler::instance->Player->transform().Position() - before), 0.05f);
}

// Here no video network is set up, so WATCH VIDEO brings nothing: the bot declines instead of pressing
// it for ever on the paused game, and the failed panel follows.
TEST_F(BotTest, DeclinesTheOfferWhenNoVideoComes) {
  Enter(1);
  bot->Start(AutoPlayer::Mode::Win);
  rt.RunFor(1);
  ASSERT_TRUE(UIManager::Instance);
  UIManager::Instance->TimesUp();
  const double offered = hh::testing::World().time().RealNow();
  ASSERT_TRUE(RunToOutcome(20));
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_GE(hh::testing::World().time().RealNow() - offered, 2.5) << "declined before WATCH VIDEO was given its chance";
  EXPECT_TRUE(UIManager::Instance->LevelFailedPannel->ActiveInHierarchy());
  EXPECT_FALSE(UIManager::Instance->WatchVideoPannel->ActiveInHierarchy());
}

}  // namespace
