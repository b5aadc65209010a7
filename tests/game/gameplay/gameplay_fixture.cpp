/*
 * Builds a level scene in code and drives it for the tests. SetUp renews the engine and the shared
 * game data, hooks the outcome counters to the event stream and registers the scenes; Load picks
 * the level and loads "GamePlay", which runs Build; RunIntro then plays from the first frame to
 * the end of the intro. Each Build replaces the fixture's object pointers, so they describe the
 * scene loaded last. A test that edits the level table does so between Load and the first frame.
 */
#include "tests/support/process_scratch.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <filesystem>

#include "engine/audio/audio_engine.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/PersistentDataManager.h"
#include "tests/support/test_engine.h"

void GameplayTest::SetUp() {
  hh::testing::UseProcessDataDir("hh-game-gameplay-test");
  hh::Log::SetEcho(false);
  hh::testing::RenewEngine();
  hh::AudioEngine::Get().Open(hh::AudioOutput::Silent);
  hh::testing::World().prefs().DeleteAll();
  // Points at the shared instance and overwrites its contents, so progress made by an earlier case
  // is gone for everything that uses this object.
  data = &GameData::Shared();
  *data = GameData::Shipped();
  // A second SetUp without a TearDown between would otherwise leave two listeners, and one outcome
  // event would count twice.
  hh::EventStream::RemoveListener(listener_);  // a table test sets up again within one case
  completes = fails = 0;
  listener_ = hh::EventStream::AddListener([this](const hh::EventStream::Json& e) {
    // Any outcome other than "complete", even one without a result, counts as a fail.
    if (e.value("type", "") != "outcome") return;
    (e.value("result", "") == "complete" ? completes : fails) += 1;
  });
  // Both managers are made before a level loads and live on across scenes, so the level index set
  // on the manager is still there when the new scene starts.
  manager = rt.CreateObject("GameManager")->AddComponent<GameManager>();
  rt.CreateObject("PersistentDataManager")->AddComponent<PersistentDataManager>()->gameData = data;
  rt.Step(kFrame);  // the managers move to the kept scene at the end of a frame
  // Runs at every load of the scene, a restart included, so the pointers are renewed even when the
  // game itself asks for the load.
  rt.Scenes().Register("GamePlay", [this](hh::Scene& s) {
    Build(s);
    return true;
  });
  // Empty scenes are enough here, since the tests only ask for the name of the current one.
  for (const char* other : {"MainMenu", "Loading2"}) rt.Scenes().Register(other, [](hh::Scene&) { return true; });
}

// The listener captures this fixture, so it has to go before the fixture is destroyed.
void GameplayTest::TearDown() {
  hh::EventStream::RemoveListener(listener_);
  hh::testing::RenewEngine();
}

void GameplayTest::Load(int levelIndex) {
  levelIndex_ = levelIndex;
  // The level's first frame reads this index, so it can still be changed after the load as long as
  // no frame has run.
  manager->LevelSelected = levelIndex;
  rt.LoadSceneNow("GamePlay");
}

// The length is read after the first frame, because that frame sets the level up. The two extra
// frames carry play past the end in spite of rounding: level 1, with 5.4 seconds, runs for about
// 5.43.
void GameplayTest::RunIntro() {
  rt.Step(kFrame);
  const float intro = level->CinematicLength();
  rt.RunFor(intro + 2 * kFrame);
  ASSERT_TRUE(level->Timer->ActiveSelf()) << "the intro has not ended";
}

// Searches in the order of creation and returns the first match, active or not. A miss records a
// failure but does not stop the test, so the caller then holds a null pointer. The list is only
// emptied by the next Build, so look names up while the built objects are alive.
hh::GameObject* GameplayTest::Named(const std::string& name) const {
  for (hh::GameObject* o : scene)
    if (o->Name() == name) return o;
  ADD_FAILURE() << "no object " << name;
  return nullptr;
}

void GameplayTest::Build(hh::Scene&) {
  // The pointers from the scene before are of no use once a new one is built.
  scene.clear();
  // The active flag is set before the caller adds components, so a component of an inactive object
  // is attached while that object is already inactive.
  auto make = [this](const std::string& name, hh::GameObject* parent = nullptr, bool active = true) {
    hh::GameObject* o = rt.CreateObject(name, parent);
    o->SetActive(active);
    scene.push_back(o);
    return o;
  };
  auto label = [&](const std::string& name, hh::GameObject* parent = nullptr) {
    return make(name, parent)->AddComponent<hh::Text>();
  };

  // Level controller and its level-wide objects, all inactive until the set-up uses them.
  hh::GameObject* controller = make("GamePlayHandler");
  level = controller->AddComponent<GamePlayHandler>();
  player = make("Player", nullptr, false);
  player->SetTag("Player");
  // The head under the player and the hand under the head give the same shape that the scene
  // checks ask of a real level.
  make("Hand", make("Head", player));
  enemy = make("Enemy", nullptr, false);
  enemy->SetTag("Enemy");
  // Starts on a layer of its own, so a test can tell whether the set-up moved the enemy to
  // "Default" or left it alone.
  enemy->SetLayer(hh::testing::World().layers().Define("Interactable"));
  controls = make("PlayerControlsUI", nullptr, false);
  level->Player = player;
  level->Enemy = enemy;
  level->PlayerControlsUI = controls;
  level->SafePlace = make("SafePlace", nullptr, false);
  level->Partical = make("Partical", nullptr, false);
  level->Gdata = data;

  hh::GameObject* timerObject = make("Timer", nullptr, false);
  auto* timerScript = timerObject->AddComponent<TimerScript>();
  timerScript->text = label("TimerText", timerObject);
  timerScript->text1 = label("TimerText1", timerObject);
  level->Timer = timerObject;

  level->GameLevels.resize(kLevels);
  for (int i = 0; i < kLevels; ++i) {
    const std::string n = std::to_string(i);
    Level& row = level->GameLevels[static_cast<size_t>(i)];
    hh::GameObject* places = make("Level " + n);
    row.Playerpos = make("PlayerPos " + n, places);
    // Places differ from row to row, so using the wrong row shows up as a wrong position. Row 3
    // has its player at (3, 0, -5) and its enemy at (13, 0, 5), turned by 90 degrees.
    row.Playerpos->transform().SetPosition({float(i), 0, -5});
    row.Playerpos->transform().SetEulerAngles({0, 90, 0});
    row.EnemyPos = make("EnemyPos " + n, places);
    row.EnemyPos->transform().SetPosition({10.0f + float(i), 0, 5});
    row.EnemyPos->transform().SetEulerAngles({0, 30.0f * float(i), 0});
    row.SafePlace = make("SafePlacePos " + n, places);
    row.SafePlace->transform().SetPosition({float(i), 0, 20});
    // With this turn on the marker, a test can see that the set-up copies only the position: the
    // safe place itself is expected to stay unturned.
    row.SafePlace->transform().SetEulerAngles({0, 45, 0});
    row.Objective = "Objective of level " + n;
    row.Time = 60;
    // Every group starts inactive, so one found active later was switched on by the set-up.
    waypointGroups[static_cast<size_t>(i)] = make("Waypoints " + n, nullptr, false);
    for (int w = 0; w < 3; ++w)
      make("Way " + n + "." + std::to_string(w), waypointGroups[static_cast<size_t>(i)])->SetTag("Way");
    row.Waypoints = waypointGroups[static_cast<size_t>(i)];
    // Gives levels 0, 3 and 6 no items, levels 1, 4 and 7 one, and levels 2 and 5 two, so the
    // empty list is covered as well.
    for (int k = 0; k < i % 3; ++k)
      row.LevelItems.emplace_back(make("Item " + n + "." + std::to_string(k), nullptr, false));
    // Goes in step with the level table: the camera at an index belongs to the row at that index.
    level->CutCams.emplace_back(make("CutCam " + n, nullptr, false));
  }

  // Panels.
  hh::GameObject* uiObject = make("UIManager");
  ui = uiObject->AddComponent<UIManager>();
  ui->Gdata = data;
  ui->TimerObject = timerObject;
  ui->ObjectivePannel = make("ObjectivePannel", nullptr, false);
  // Starts at scale zero, so a full-sized card proves that the pop-in has run.
  make("Card", ui->ObjectivePannel.Get())->transform().localScale = {0, 0, 0};
  ui->LevelCompletePannel = make("LevelCompletePannel", nullptr, false);
  make("RestartButton", ui->LevelCompletePannel.Get());
  make("NextLevelButton", ui->LevelCompletePannel.Get());
  ui->LevelFailedPannel = make("LevelFailedPannel", nullptr, false);
  ui->PausePannel = make("PausePannel", nullptr, false);
  ui->PuzzlePanel = make("PuzzlePanel", nullptr, false);
  // Unlike the other panels this one is active from the start and is moved instead of switched;
  // its height tells the tests where it stands.
  ui->HelpPanel = make("HelpPanel");
  ui->HelpPanel->transform().localPosition = {0, 900, 0};
  helpButton = make("HelpButton")->AddComponent<hh::Button>();
  ui->Helpbtn = helpButton;
  ui->WatchVideoPannel = make("WatchVideoPannel", nullptr, false);
  hh::GameObject* offerCard = make("OfferCard", ui->WatchVideoPannel.Get());
  offer = offerCard->AddComponent<WatchVideos>();
  offer->Watchvideo = make("WatchVideoButton", offerCard);
  offer->Nothanks = make("NoThanksButton", offerCard);
  for (hh::GameObject* c : {offer->Watchvideo.Get(), offer->Nothanks.Get()}) c->transform().localScale = {0, 0, 0};

  typewriter = make("ObjectiveHandler")->AddComponent<ObjectiveHandler>();
  typewriter->_text = label("ObjectiveText");
  typewriter->ObjDesText = label("ObjectiveFullText");
  typewriter->letterPause = 0.05f;
}
