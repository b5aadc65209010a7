// The test arena scene file in process, on the virtual clock: the game and data managers kept across
// scenes, tests/arena/GamePlay.json as "GamePlay" at a chosen level index, level outcomes counted
// from the event stream. Controls are pressed through the event lists the scene file binds to them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "tests/support/test_engine.h"

class ArenaTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;
  // Builds the arena at this level index; its first frame has not run yet.
  void Enter(int levelIndex);
  // First frame and the whole intro: play proper begins.
  void RunIntro();
  // Runs frames until `done` holds or `seconds` of real time have passed; true when it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += kFrame) rt.Step(kFrame);
    return done();
  }
  // Real seconds until `done` holds (at most `limit`).
  template <class F>
  double SecondsUntil(F done, double limit) {
    const double start = RealNow();
    RunUntil(done, limit);
    return RealNow() - start;
  }
  // The scene's active object by name or path; null, failing the test, when there is none.
  hh::GameObject* Named(const std::string& nameOrPath) const;
  // A click on a control's button, as the scene binds it.
  void Click(const std::string& control) const;
  // Sets the player down at a place in yard coordinates (the yard's ground is at y 0), facing `yaw`.
  void PutPlayer(hh::Vec3 yardPlace, float yaw = 0);
  // Stands the player beside a level's item (at `offset` from it) and presses GRAB when it shows.
  void Grab(const std::string& item, hh::Vec3 offset = {0, 0, -1.2f});
  static double RealNow();

  GamePlayHandler& Level() const { return *GamePlayHandler::instance; }
  UIManager& Ui() const { return *UIManager::Instance; }
  hh::GameObject& Player() const { return *Level().Player; }
  hh::Vec3 PlayerAt() const { return Level().Player->transform().Position(); }

  hh::Runtime& rt = hh::testing::World();
  GameManager* manager = nullptr;
  int completes = 0;
  int fails = 0;

 private:
  int listener_ = 0;
};
