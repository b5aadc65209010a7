#include "tests/support/per_process.h"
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

#include <filesystem>

std::string ContentTest::ScenePath() { return std::string(HH_SOURCE_DIR) + "/assets/scenes/GamePlay.json"; }

void ContentTest::SetUp() {
  hh::SetDataDir(std::filesystem::temp_directory_path() / hh::testing::PerProcess("hh_game_content_test"));
  hh::Log::SetEcho(false);
  rt.Reset();
  hh::Input::Attach();
  hh::AudioEngine::Get().Open(hh::AudioOutput::Silent);
  hh::Prefs::Get().DeleteAll();
  Singleton<SoundManager>::applicationIsQuitting = false;
  GameData::Shared() = GameData::Shipped();
  completes = fails = 0;
  listener_ = hh::EventStream::AddListener([this](const hh::EventStream::Json& e) {
    if (e.value("type", "") != "outcome") return;
    (e.value("result", "") == "complete" ? completes : fails) += 1;
  });
  manager = rt.CreateObject("GameManager")->AddComponent<GameManager>();
  rt.CreateObject("PersistentDataManager")->AddComponent<PersistentDataManager>()->gameData = &GameData::Shared();
  rt.Step(kFrame);  // the managers move to the kept scene at the end of a frame
  rt.Scenes().Register("GamePlay", hh::FileSceneBuilder(ScenePath()));
  for (const char* other : {"MainMenu", "Loading2"}) rt.Scenes().Register(other, [](hh::Scene&) { return true; });
}

void ContentTest::TearDown() {
  hh::EventStream::RemoveListener(listener_);
  rt.Reset();
  Singleton<SoundManager>::applicationIsQuitting = false;
}

void ContentTest::Enter(int levelIndex) {
  manager->LevelSelected = levelIndex;
  rt.LoadSceneNow("GamePlay");
  ASSERT_TRUE(GamePlayHandler::instance) << "the scene file did not load";
}

bool ContentTest::RunToOutcome(double seconds) {
  for (double t = 0; t < seconds; t += kFrame) {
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
