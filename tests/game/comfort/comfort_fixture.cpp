/*
 * Builds the headless game before a comfort test, takes it down afterwards, and carries out the
 * steps the tests share. Clean is the common core: SetUp, TearDown and Restart go through it, and
 * it renews the engine before it opens audio, attaches the settings and registers the scenes. The
 * preference store outlives a Clean, so SetUp and TearDown empty it themselves, while Restart
 * relies on what it holds.
 */
#include "tests/game/comfort/comfort_fixture.h"
#include "tests/support/process_scratch.h"
#include "tests/support/tap.h"
#include "tests/arena/arena_scene.h"

#include "engine/audio/audio_service.h"
#include "engine/input/input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_service.h"
#include "game/audio/SoundManager.h"
#include "game/comfort/AppLifecycle.h"
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/FullScreenAdPause.h"
#include "game/comfort/PlayerComfort.h"
#include "game/comfort/Vibrator.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/frontend/FrontEndScenes.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/monetization/MonetizationData.h"
#include "game/monetization/ServerIntegrationManager.h"
#include "sdk/ads/ad_sim.h"
#include "sdk/ads/test_ads.h"
#include "sdk/analytics/analytics.h"
#include "tests/support/test_engine.h"

#include <unistd.h>

std::filesystem::path ComfortTest::DataDir() {
  return hh::testing::ProcessScratchDir("hh-comfort-test");
}

void ComfortTest::SetUp() {
  hh::SetDataDir(DataDir());
  hh::Log::SetEcho(false);
  // Emptied before Clean, which loads the current settings from this store and would otherwise
  // pick up an earlier test's values.
  hh::testing::World().prefs().DeleteAll();
  hh::testing::World().prefs().Flush();
  Clean();
  listener_ = hh::EventStream::AddListener([this](const hh::EventStream::Json& e) { events.push_back(e); });
}

void ComfortTest::TearDown() {
  hh::EventStream::RemoveListener(listener_);
  AppLifecycle::EnterForeground(hh::testing::World());
  Clean();
  hh::testing::World().audio().Close();
  hh::testing::World().prefs().DeleteAll();
  hh::testing::World().prefs().Flush();
  ComfortSettings::LoadCurrent(hh::testing::World().prefs());  // the defaults again, for whatever runs next
  // Tests set motors that capture their own local variables by reference, so none may stay set
  // once the test is over.
  Vibrator::SetMotor(nullptr);
}

void ComfortTest::Clean() {
  hh::testing::RenewEngine();
  ServerIntegrationManager::UrlOverride = "http://127.0.0.1:9/adconfig.json";
  hh::testing::World().audio().Open(/*headless=*/true);
  ComfortSettings::LoadCurrent(hh::testing::World().prefs());
  PlayerComfort::Attach(rt);
  FullScreenAdPause::Attach(rt);
  frontend::RegisterFrontEndScenes(hh::testing::World().Scenes(), std::string(HH_SOURCE_DIR) + "/assets/scenes");
  hh::testing::RegisterArena(rt);
}

void ComfortTest::Restart() {
  AppLifecycle::EnterForeground(hh::testing::World());
  // A value still held in memory would be missing from the file that is read next.
  hh::testing::World().prefs().Flush();
  // The next run reads the file the last one left.
  hh::Prefs fresh(DataDir());
  ComfortSettings reread = ComfortSettings::Load(fresh);
  Clean();
  // Clean has just loaded settings from the runtime's own store; the ones read from the file
  // replace them and must be applied again.
  ComfortSettings::Current() = reread;
  ComfortSettings::Current().Apply();
  events.clear();
}

void ComfortTest::ToMainMenu() {
  rt.LoadSceneNow(frontend::kFirstLoadingScene);
  rt.Step(kFrame);
  ASSERT_TRUE(RunUntil([&] { return rt.Scenes().CurrentName() == "MainMenu"; }, 11));
  rt.Step(kFrame);
}

void ComfortTest::ToPlay(int levelIndex) {
  ToMainMenu();
  GameManager::instance->LevelSelected = levelIndex;
  GameManager::instance->ChangeScene("GamePlay");
  // Play counts as begun when the timer is active. The instance and its timer are tested first
  // because neither need exist while the scene is still changing.
  ASSERT_TRUE(RunUntil([&] { return GamePlayHandler::instance && GamePlayHandler::instance->Timer &&
                                    GamePlayHandler::instance->Timer->ActiveSelf(); }, 12));
  rt.Step(kFrame);
}

void ComfortTest::Tap(const std::string& name) { hh::testing::TapControl(rt, name, kFrame); }

bool ComfortTest::Active(const std::string& name) const {
  // A missing object counts as inactive, so false does not tell hidden from absent.
  hh::GameObject* object = rt.Find(name);
  return object && object->ActiveInHierarchy();
}

std::vector<nlohmann::ordered_json> ComfortTest::Events(const nlohmann::ordered_json& match) const {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& e : events) {
    bool all = true;
    // Keys that the event has beyond the match are ignored: {type: ad} also finds an ad event with
    // a call and a format. An empty match returns all the events.
    for (auto& [key, value] : match.items()) all = all && e.contains(key) && e[key] == value;
    if (all) out.push_back(e);
  }
  return out;
}
