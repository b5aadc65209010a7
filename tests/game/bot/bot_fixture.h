// The automated player in the test arena (tests/arena), in process and on the virtual clock:
// the game and data managers, the arena as "GamePlay", outcomes counted from the event stream.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/runtime.h"
#include "bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "tests/support/test_engine.h"

class BotTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;
  // Builds the arena at this level index; the bot starts on its first frame.
  void Enter(int levelIndex);
  // Runs frames until a level outcome or `seconds` of real time; true on an outcome.
  bool RunToOutcome(double seconds);

  hh::Runtime& rt = hh::testing::World();
  std::optional<AutoPlayer> bot;  // built for each start
  GameManager* manager = nullptr;
  int completes = 0;
  int fails = 0;

 private:
  int listener_ = 0;
};
