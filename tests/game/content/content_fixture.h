// The shipped "GamePlay" scene file in process, on the virtual clock: the game and data managers
// kept across scenes, the scene loaded from assets/scenes/GamePlay.json at a chosen level index,
// level outcomes counted from the event stream. Optionally drawn offscreen for captures.
#pragma once

#include "engine/core/runtime.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

class ContentTest : public ::testing::Test {
 public:
  static std::string ScenePath();

 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kLevels = 8;

  void SetUp() override;
  void TearDown() override;
  // Builds the scene at this level index; its first frame has not run yet.
  void Enter(int levelIndex);
  // A fresh session, then the scene at this level index through its first frame: one row of a
  // table of levels.
  void EnterAfresh(int levelIndex);
  // Runs frames until a level outcome or `seconds` of virtual time; true on an outcome.
  bool RunToOutcome(double seconds);
  // First frame and the whole intro: play proper begins.
  void RunIntro();
  GamePlayHandler& Handler() const { return *GamePlayHandler::instance; }
  hh::GameObject* Find(const std::string& path) const;
  // The player moved during play: back where and as the level starts, beside a thing (on its own
  // ground), or taking a level item as the GRAB button would.
  void BackAtTheStart();
  void StandBy(const hh::GameObject& thing, hh::Vec3 offset = {});
  void Take(const std::string& item);

  hh::Runtime& rt = hh::testing::World();
  GameManager* manager = nullptr;
  int completes = 0;
  int fails = 0;

 private:
  int listener_ = 0;
};
