// The game as it runs, headless, for the comfort tests: the front-end scene files with the first
// loading scene's managers and both ad network stand-ins, the test arena (tests/arena) standing in as
// "GamePlay", the player's settings attached to every scene, the event stream recorded, a scratch
// preference store. Everything runs on the virtual clock; the ad configuration download is refused
// at once (a closed local port).
#pragma once

#include "engine/core/runtime.h"
#include "engine/platform/event_stream.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class ComfortTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void ToMainMenu();                    // first loading scene, 10 s, the menu's first frame
  void ToPlay(int levelIndex = 6);      // on from the menu to the arena's play, after its intro
  void Tap(const std::string& name);    // a finger down and up on the control's centre
  void Restart();                       // a fresh runtime and settings read again from the store's file
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += kFrame) rt.Step(kFrame);
    return done();
  }
  bool Active(const std::string& name) const;
  std::vector<nlohmann::ordered_json> Events(const nlohmann::ordered_json& match) const;
  static std::filesystem::path DataDir();

  static constexpr double kFrame = 1.0 / 60.0;
  hh::Runtime& rt = hh::testing::World();
  std::vector<nlohmann::ordered_json> events;

 private:
  void Clean();
  int listener_ = 0;
};
