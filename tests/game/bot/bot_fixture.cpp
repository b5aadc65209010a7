/*
 * Sets up one game session for a bot test, runs it a frame at a time, and takes it down again.
 */
#include "tests/support/game_session.h"
#include "tests/game/bot/bot_fixture.h"
#include "tests/arena/arena_scene.h"

#include "engine/audio/audio_engine.h"
#include "engine/input/input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/Singleton.h"
#include "tests/support/test_engine.h"

#include <filesystem>

void BotTest::SetUp() {
  auto session = hh::testing::StartGameSession(rt, "hh_game_bot_test", completes, fails);
  manager = session.manager;
  listener_ = session.listener;
  hh::testing::RegisterArena(rt);
  bot.emplace(rt);
  bot->AddStep();
}

void BotTest::TearDown() {
  // The bot and the listener go first, so that neither is still at work when the engine they ran
  // on is renewed.
  bot->Stop();
  hh::EventStream::RemoveListener(listener_);
  hh::testing::RenewEngine();
}

void BotTest::Enter(int levelIndex) {
  manager->LevelSelected = levelIndex;
  rt.LoadSceneNow("GamePlay");
}

bool BotTest::RunToOutcome(double seconds) {
  // The counters are read before each step, so an outcome already counted returns true without
  // running a frame, and the last frame's outcome is caught after the loop.
  for (double t = 0; t < seconds; t += kFrame) {
    if (completes + fails > 0) return true;
    rt.Step(kFrame);
  }
  return completes + fails > 0;
}
