// AutoPlayer: the automated player behind `--bot` and the script step "bot". It plays the level on
// screen to a win or into the enemy to a loss, or, for the whole game, goes from the first screen
// through the menus and every level in order, pressing the next-level control after each win, and
// quits from the main menu once all eight are won. It acts only through the on-screen controls
// (ControlFinger, Walker) and reads what a player can see. Driven once a frame by its step in the
// runtime's input stage, after the input service's own, so what it presses counts on the next frame.
// Depends on engine/core, input, sdk/ads and the game's gameplay classes.
#pragma once

#include "bot/ControlFinger.h"
#include "bot/LevelPlayer.h"

#include <set>
#include <string>

namespace hh {
class Runtime;
}

class AutoPlayer {
 public:
  enum class Mode { Win, Lose, WholeGame };
  static constexpr int kLevels = 8;

  explicit AutoPlayer(hh::Runtime& runtime) : runtime_(runtime), finger_(runtime), level_(runtime, finger_) {}
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;
  // Its step in its runtime's input stage (it acts only while started); it must outlive the step.
  void AddStep();

  void Start(Mode mode);
  void Stop();
  bool Active() const { return active_; }
  Mode CurrentMode() const { return mode_; }
  // Whole game: the levels won so far in this run, by index.
  const std::set<int>& Won() const { return won_; }
  // Its fingers, for a run that hands their touches to the platform.
  ControlFinger& Finger() { return finger_; }

  // One frame's decisions; the hook calls it.
  void Tick();

 private:
  bool Ads();
  void Menus(const std::string& scene);
  void Gameplay();
  bool Settled(const std::string& screen);
  void Quit();

  hh::Runtime& runtime_;
  bool active_ = false;
  Mode mode_ = Mode::Win;
  ControlFinger finger_;
  LevelPlayer level_;
  std::set<int> won_;
  std::string screen_;     // what was on screen last frame
  double screenSince_ = 0; // real time it has been on screen
  double nextTap_ = 0;     // real time before which no menu tap is made
  double quitAsked_ = -1;  // real time the quit control was pressed
};
