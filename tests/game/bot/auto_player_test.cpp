#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/first_person_player.h"
#include "engine/input/input.h"
#include "engine/ui/ui_service.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/EnemyScript.h"
#include "tests/game/bot/bot_fixture.h"
#include "tests/support/test_engine.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

// With an outlet for its fingers (the relayed browser run, here straight into the pointer routing) the
// view turns only by a finger dragging on the look pad: its own finger, beside the stick's, kept on
// the pad, lifted when it rests. The level, whose keeper is thrown at (aimed at by the look finger),
// is still won at the player's sensitivity and with the look inverted.
TEST_F(BotTest, WithAnOutletItLooksByDraggingOnTheLookPad) {
  struct Case {
    float sensitivity;  // times the scene's
    bool inverted;
  };
  for (Case c : {Case{1, false}, Case{2, true}, Case{0.4f, false}}) {
    SCOPED_TRACE("sensitivity x" + std::to_string(c.sensitivity) + (c.inverted ? ", inverted" : ""));
    TearDown();
    SetUp();
    struct Touch {
      int finger;
      hh::PointerPhase phase;
      hh::Vec2 at;
    };
    std::vector<Touch> touches;
    bot->Finger().SetOutlet([&](int finger, hh::PointerPhase phase, hh::Vec2 at) {
      touches.push_back({finger, phase, at});
      rt.input().InjectPointer(finger, phase, at);
    });
    Enter(7);
    for (hh::FirstPersonPlayer* player : rt.FindObjectsOfType<hh::FirstPersonPlayer>(true)) {
      player->lookSensitivity *= c.sensitivity;
      player->invertPitch = c.inverted;
    }
    bot->Start(AutoPlayer::Mode::Win);
    std::optional<hh::Rect> pad, stick;  // once the play screen's controls show
    int injected = 0;
    for (double t = 0; t < 100 && completes + fails == 0; t += kFrame) {
      rt.Step(kFrame);
      injected += rt.input().LookTurn() != hh::Vec2(0, 0);
      if (!pad) pad = rt.ui().ScreenRect(*rt.Find("LookArea"));
      if (!stick) stick = rt.ui().ScreenRect(*rt.Find("MoveArea"));
    }
    bot->Stop();
    bot->Finger().SetOutlet(nullptr);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(injected, 0) << "frames turned by an injected look";
    ASSERT_TRUE(pad && stick);

    auto inside = [](const hh::Rect& r, hh::Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h; };
    std::map<int, hh::Vec2> landed;  // every finger's down
    std::set<int> lookers, walkers, down;
    int lookMoves = 0, bothDown = 0;
    for (const Touch& touch : touches) {
      if (touch.phase == hh::PointerPhase::Down) landed[touch.finger] = touch.at;
      if (touch.phase == hh::PointerPhase::Up) down.erase(touch.finger);
      else down.insert(touch.finger);
      if (touch.phase != hh::PointerPhase::Move) continue;
      const bool look = inside(*pad, landed.at(touch.finger));
      (look ? lookers : walkers).insert(touch.finger);
      if (!look) continue;
      ++lookMoves;
      EXPECT_TRUE(inside(*pad, touch.at)) << "a look drag left the pad at " << touch.at.x << ", " << touch.at.y;
      bothDown += std::any_of(down.begin(), down.end(), [&](int f) { return inside(*stick, landed.at(f)); });
    }
    EXPECT_TRUE(down.empty()) << "every finger lifted";
    EXPECT_GE(lookMoves, 100);
    EXPECT_GE(lookers.size(), 2u) << "the look finger lifts and comes down again";
    EXPECT_GE(walkers.size(), 1u);
    EXPECT_GE(bothDown, 10) << "looks while a thumb is on the stick";
  }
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
