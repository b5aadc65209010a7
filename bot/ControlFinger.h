// ControlFinger: the automated player's fingers on the screen. It presses on-screen controls where a
// finger would land (a part of the control that nothing covers), through the same pointer path as a
// person, lifts each tap on a later frame, pushes a thumb on a stick and drags a finger on an area
// (the look pad). Ad overlay controls are pressed on the overlay's rectangles. Its touches go
// straight into the pointer routing, or to an outlet that hands them to the system's touch input (a
// browser test relays them as the browser's own touches, which come back through the same routing
// as a person's). Depends on engine/core, input, ui and sdk/ads (the overlay's state).
#pragma once

#include "engine/input/input.h"
#include "engine/math/math.h"

#include <functional>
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
  // A finger on the joystick `name` pushing it by `axes` (x right, y forward, length up to 1): down
  // where a press lands (a floating stick's base comes there), moved when the push changes by more
  // than a few degrees; zero axes lift it. False when the stick is not on screen.
  bool Push(const std::string& name, hh::Vec2 axes);
  // A finger on the area `name` moved by `pixels`: down where a press lands when none is there, and
  // lifted and put down there again first when the move would take it off the area. It lifts once
  // it has rested for kRestFrames. False when the area is not on screen.
  bool Drag(const std::string& name, hh::Vec2 pixels);
  static constexpr int kRestFrames = 15;  // a quarter of a second at the game's 60 frames

  // Once a frame: lifts the taps made on an earlier frame and the drags that rest.
  void Tick();
  void ReleaseAll();

  // Where every finger's down and up go; none: the runtime's pointer routing.
  using Outlet = std::function<void(int finger, hh::PointerPhase phase, hh::Vec2 pixel)>;
  void SetOutlet(Outlet outlet) { outlet_ = std::move(outlet); }
  bool HasOutlet() const { return static_cast<bool>(outlet_); }

 private:
  struct Finger {
    int id;
    hh::Vec2 at;
    hh::Vec2 landed;  // where it went down
    bool lift;        // a tap: up on the next Tick
    bool drag = false;
    int rested = 0;   // Ticks since a drag last moved it
  };
  void Down(const std::string& name, hh::Vec2 at, bool lift);
  void Send(int finger, hh::PointerPhase phase, hh::Vec2 at);

  hh::Runtime& runtime_;
  Outlet outlet_;
  std::map<std::string, Finger> held_;
  int nextId_ = 200;  // apart from the script's fingers
};
