/*
 * Starts a game session, loads the shipped scene at a chosen level and steps it frame by frame.
 * SetUp comes first, since it supplies the manager and registers the scene that Enter loads; the
 * helpers that move the player or run the intro need the handler that exists only after Enter. The
 * outcome counters are handed to the session in SetUp, and RunToOutcome watches them.
 */
#include "tests/support/game_session.h"
#include "tests/game/content/content_fixture.h"

#include "engine/audio/audio_engine.h"
#include "engine/input/input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene_file.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/Singleton.h"
#include "game/mechanics/PlayerManager.h"
#include "tests/support/test_engine.h"

#include <filesystem>

std::string ContentTest::ScenePath() { return std::string(HH_SOURCE_DIR) + "/assets/scenes/GamePlay.json"; }

void ContentTest::SetUp() {
  auto session = hh::testing::StartGameSession(rt, "hh_game_content_test", completes, fails);
  manager = session.manager;
  listener_ = session.listener;
  rt.Scenes().Register("GamePlay", hh::FileSceneBuilder(ScenePath()));
}

// The listener goes before the engine is renewed, so no later event reaches counters that belong
// to this fixture.
void ContentTest::TearDown() {
  hh::EventStream::RemoveListener(listener_);
  hh::testing::RenewEngine();
}

void ContentTest::Enter(int levelIndex) {
  // Set before the load, so the scene is built for the chosen level.
  manager->LevelSelected = levelIndex;
  rt.LoadSceneNow("GamePlay");
  ASSERT_TRUE(GamePlayHandler::instance) << "the scene file did not load";
}

void ContentTest::EnterAfresh(int levelIndex) {
  TearDown();
  SetUp();
  Enter(levelIndex);
  rt.Step(kFrame);
}

bool ContentTest::RunToOutcome(double seconds) {
  for (double t = 0; t < seconds; t += kFrame) {
    // Checked before each step, so an outcome already counted costs no frame; the check after the
    // loop catches one from the last frame.
    if (completes + fails > 0) return true;
    rt.Step(kFrame);
  }
  return completes + fails > 0;
}

void ContentTest::RunIntro() {
  rt.Step(kFrame);
  rt.RunFor(Handler().CinematicLength() + 3 * kFrame);
  ASSERT_TRUE(Handler().Timer->ActiveSelf()) << "the intro has not ended";
}

hh::GameObject* ContentTest::Find(const std::string& path) const { return rt.Find(path); }

void ContentTest::BackAtTheStart() {
  const hh::Transform& start = Handler().CurrentLevel().Playerpos->transform();
  Handler().Player->transform().SetPosition(start.Position());
  Handler().Player->transform().SetRotation(start.Rotation());
}

// Only x and z are taken from the thing; the player's own height stays, so an item on a shelf does
// not lift the player.
void ContentTest::StandBy(const hh::GameObject& thing, hh::Vec3 offset) {
  const hh::Vec3 at = thing.transform().Position() + offset;
  Handler().Player->transform().SetPosition({at.x, Handler().Player->transform().Position().y, at.z});
}

void ContentTest::Take(const std::string& item) {
  for (const hh::Ref<hh::GameObject>& it : Handler().CurrentLevel().LevelItems) {
    if (!it || it->Name() != item) continue;
    StandBy(*it);
    // Frames for the player's new place to be noticed before the grab is tried.
    rt.Step(kFrame, 6);
    Handler().Player->GetComponent<PlayerManager>()->GrabItem();
    rt.Step(kFrame, 2);
    return;
  }
  ADD_FAILURE() << "no item " << item;
}
