// A fresh runtime with the loopback output and an empty preference store, for the game's audio tests.
#pragma once

#include "tests/support/process_scratch.h"
#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/audio/SoundManager.h"
#include "tests/engine/audio/loopback_fixture.h"
#include "tests/support/test_engine.h"

#include <filesystem>

class GameAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Binds each case's store to a scratch directory before its first use.
    hh::testing::UseProcessDataDir("hh-game-audio-test");
  }
  void SetUp() override {
    hh::Log::SetEcho(false);
    hh::testing::RenewEngine();
    ASSERT_EQ(hh::testing::World().audio().Open(/*headless=*/true), hh::AudioOutput::Loopback);
    hh::testing::World().prefs().DeleteAll();
  }
  void TearDown() override {
    hh::testing::RenewEngine();
    hh::testing::World().audio().Close();
  }
  static void StoreSwitch(const char* text) { hh::testing::World().prefs().SetString(SoundManager::Savebox_KEY, text); }
};
