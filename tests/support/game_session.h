// A fresh game session for in-process tests of whole levels: a clean runtime and store, the long-lived
// managers kept across scenes, outcome events counted, and the scenes a level's panels lead to.
#pragma once

#include "engine/audio/audio_engine.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/Singleton.h"
#include "tests/support/process_scratch.h"
#include "tests/support/test_engine.h"

#include <filesystem>
#include <string>

namespace hh::testing {

struct GameSession {
  GameManager* manager = nullptr;
  int listener = 0;  // for EventStream::RemoveListener
};

// `completes` and `fails` count the outcome events from here on.
// `scratchName` names the process's scratch folder when this is the first to ask for it.
inline GameSession StartGameSession(Runtime& rt, const std::string& scratchName, int& completes, int& fails) {
  UseProcessDataDir(scratchName);
  Log::SetEcho(false);
  hh::testing::RenewEngine();
  AudioEngine::Get().Open(AudioOutput::Silent);
  hh::testing::World().prefs().DeleteAll();
  completes = fails = 0;
  GameSession session;
  session.listener = EventStream::AddListener([&completes, &fails](const EventStream::Json& e) {
    if (e.value("type", "") != "outcome") return;
    (e.value("result", "") == "complete" ? completes : fails) += 1;
  });
  session.manager = rt.CreateObject("GameManager")->AddComponent<GameManager>();
  rt.CreateObject("PersistentDataManager")->AddComponent<PersistentDataManager>()->gameData = &GameData::Shared();
  rt.Step(1.0 / 60.0);  // the managers move to the kept scene at the end of a frame
  for (const char* other : {"MainMenu", "Loading2"}) rt.Scenes().Register(other, [](Scene&) { return true; });
  return session;
}

}  // namespace hh::testing
