/*
 * Builds a headless run of the front end for each test and takes it down again. Clean() replaces
 * the engine, and everything that lives in it, the audio device and the scene table, is then set
 * up anew. SetUp() also empties the preference store and starts recording events, while Restart()
 * leaves the store alone, which is what makes it act as the next run of the game.
 */
#include "tests/game/frontend/frontend_fixture.h"
#include "tests/support/process_scratch.h"
#include "tests/support/tap.h"

#include "engine/audio/audio_service.h"
#include "engine/input/input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_service.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/frontend/FrontEndScenes.h"
#include "game/monetization/MonetizationData.h"
#include "game/monetization/ServerIntegrationManager.h"
#include "sdk/ads/ad_sim.h"
#include "sdk/analytics/analytics.h"
#include "tests/support/test_engine.h"

#include <filesystem>
#include <unistd.h>

namespace {

// A closed local port: the configuration download fails at once.
constexpr const char* kNoConfigServer = "http://127.0.0.1:9/adconfig.json";

}  // namespace

std::string FrontEndTest::ScenePath(const std::string& name) {
  return std::string(HH_SOURCE_DIR) + "/assets/scenes/" + name + ".json";
}

void FrontEndTest::SetUp() {
  // The scratch directory is chosen before the engine is renewed and the store emptied, so the
  // deletion applies to the scratch preferences.
  hh::testing::UseProcessDataDir("hh-frontend-test");
  hh::Log::SetEcho(false);
  Clean();
  hh::testing::World().prefs().DeleteAll();
  // The listener holds a pointer to this fixture, so TearDown() has to remove it before the
  // fixture goes.
  listener_ = hh::EventStream::AddListener(
      [this](const hh::EventStream::Json& e) { events_.push_back({hh::testing::World().time().RealNow(), e}); });
}

void FrontEndTest::TearDown() {
  hh::EventStream::RemoveListener(listener_);
  Clean();
  hh::testing::World().audio().Close();
  hh::testing::World().prefs().DeleteAll();
}

void FrontEndTest::Clean() {
  // Must come first: audio and scenes below are opened and registered in the new world.
  hh::testing::RenewEngine();
  ServerIntegrationManager::UrlOverride = kNoConfigServer;
  hh::testing::World().audio().Open(/*headless=*/true);  // loopback: playback follows the virtual clock
  Register();
}

void FrontEndTest::Register() {
  frontend::RegisterFrontEndScenes(hh::testing::World().Scenes(), std::string(HH_SOURCE_DIR) + "/assets/scenes");
  rt.Scenes().Register("GamePlay", [](hh::Scene& s) {
    s.CreateObject("Level");
    return true;
  });
}

void FrontEndTest::Boot() {
  rt.LoadSceneNow(frontend::kFirstLoadingScene);
  rt.Step(kFrame);
}

void FrontEndTest::ToMainMenu() {
  Boot();
  ASSERT_TRUE(RunUntilScene("MainMenu", 11));
  rt.Step(kFrame);
}

void FrontEndTest::Restart() {
  Clean();
  events_.clear();
}

void FrontEndTest::Tap(const std::string& name) { hh::testing::TapControl(rt, name, kFrame); }

void FrontEndTest::PressBack() {
  // Down and up each get their own frame, so the runtime sees a full press and a second call
  // counts as a new one.
  hh::testing::World().input().InjectKey(hh::Key::Escape, true);
  rt.Step(kFrame);
  hh::testing::World().input().InjectKey(hh::Key::Escape, false);
  rt.Step(kFrame);
}

bool FrontEndTest::RunUntilScene(const std::string& name, double seconds) {
  return RunUntil([&] { return Scene() == name; }, seconds);
}

bool FrontEndTest::Active(const std::string& name) const {
  hh::GameObject* object = rt.Find(name);
  // A name that is not found counts as inactive, so a false result does not prove that the object
  // exists.
  return object && object->ActiveInHierarchy();
}

std::vector<FrontEndTest::Event> FrontEndTest::Events(const std::string& type,
                                                      const nlohmann::ordered_json& match) const {
  std::vector<Event> out;
  for (const Event& e : events_) {
    if (e.json.value("type", "") != type) continue;
    bool all = true;
    // The key is checked before it is read, because indexing a const object with a missing key is
    // not allowed. An empty match accepts every event of the type.
    for (auto& [key, value] : match.items()) all = all && e.json.contains(key) && e.json[key] == value;
    if (all) out.push_back(e);
  }
  return out;
}
