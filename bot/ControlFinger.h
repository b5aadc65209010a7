// ControlFinger: the automated player's fingers on the screen. It presses on-screen controls where a
// finger would land (a part of the control that nothing covers), through the same pointer path as a
// person, and lifts each tap on a later frame. Ad overlay controls are pressed on the overlay's
// rectangles. Depends on engine/core, input, ui and sdk/ads (the overlay's state).
#pragma once

#include "engine/math/math.h"

#include <map>
#include <optional>
#include <string>

namespace hh {
class Runtime;
}

class ControlFinger {
 public:
  explicit ControlFinger(hh::Runtime& runtime) : runtime_(runtime) {}

  // Where a finger would press the active control `name` so that it, not something above it, takes
  // the touch; none when the control is not on screen or is covered.
  std::optional<hh::Vec2> PressPoint(const std::string& name) const;
  bool OnScreen(const std::string& name) const { return PressPoint(name).has_value(); }
  // The test ads' full-screen overlay and its live controls.
  static bool OverlayShowing();
  static bool OverlayHas(const std::string& control);

  // Each returns false when there is nothing to press.
  bool Tap(const std::string& name);
  bool TapOverlay(const std::string& control);
  bool Press(const std::string& name);  // down, and kept down until Release
  void Release(const std::string& name);
  bool Holding(const std::string& name) const { return held_.count(name) != 0; }

  // Once a frame: lifts the taps made on an earlier frame.
  void Tick();
  void ReleaseAll();

 private:
  struct Finger {
    int id;
    hh::Vec2 at;
    bool lift;  // a tap: up on the next Tick
  };
  void Down(const std::string& name, hh::Vec2 at, bool lift);

  hh::Runtime& runtime_;
  std::map<std::string, Finger> held_;
  int nextId_ = 200;  // apart from the script's fingers
};
