// A headless "GamePlay" scene for the level-play tests, built in C++: the game and data managers kept
// across scenes, the level controller with an eight-row level table (places, waypoint groups, items,
// cut-scene cameras), player, enemy, controls, safe place, particle object, the timer with its two
// labels, the panels and the typewriter. The level outcomes are counted from the event stream.
// Everything runs on the virtual clock; the preference store lives in a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/ObjectiveHandler.h"
#include "game/gameplay/TimerScript.h"
#include "game/gameplay/UIManager.h"
#include "game/gameplay/WatchVideos.h"
#include "tests/support/test_engine.h"

class GameplayTest : public ::testing::Test {
 protected:
  static constexpr int kLevels = 8;
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;

  // Builds "GamePlay" at this level index; its first frame has not run yet, so a test may still
  // change the level table.
  void Load(int levelIndex);
  // Runs frames until `done` holds or `seconds` of real time have passed; true when it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      rt.Step(kFrame);
    }
    return done();
  }
  // First frame, then the intro cinematic to its end: play proper.
  void RunIntro();
  std::string Shown() const { return timer()->text->text; }
  TimerScript* timer() const { return TimerScript::instance.Get(); }

  hh::Runtime& rt = hh::testing::World();
  GameManager* manager = nullptr;
  GameData* data = nullptr;

  // The scene's objects, set by Load.
  GamePlayHandler* level = nullptr;
  UIManager* ui = nullptr;
  ObjectiveHandler* typewriter = nullptr;
  WatchVideos* offer = nullptr;
  hh::GameObject* player = nullptr;
  hh::GameObject* enemy = nullptr;
  hh::GameObject* controls = nullptr;
  hh::Button* helpButton = nullptr;
  std::array<hh::GameObject*, kLevels> waypointGroups{};
  std::vector<hh::GameObject*> scene;  // every object the builder made, for lookups by name

  int completes = 0;
  int fails = 0;

  hh::GameObject* Named(const std::string& name) const;

 private:
  void Build(hh::Scene& s);
  int listener_ = 0;
  int levelIndex_ = 0;
};
