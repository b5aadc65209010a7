// Walker: the automated player's thumbs on the move stick and the look pad. It walks a path of
// corners by pushing the stick towards the next corner relative to the view, turns the view along
// the way (or towards a point it is told to watch), and notices when a wall holds it back.
// Only the stick and the look move the player. Where the fingers have an outlet (their touches go to
// the system's touch input) both are thumbs: one on the stick, one dragging on the look pad by the
// pixels that make the turn at the player's look sensitivity; else the UI's joystick hold and
// injected look turns.
// Depends on engine/core, input, ui and ControlFinger.
#pragma once

#include "engine/math/math.h"

#include <optional>
#include <vector>

namespace hh {
class GameObject;
class Runtime;
}  // namespace hh

class ControlFinger;

class Walker {
 public:
  Walker(hh::Runtime& runtime, ControlFinger& fingers) : runtime_(&runtime), fingers_(&fingers) {}

  void Follow(std::vector<hh::Vec3> path);
  void Halt();
  bool Walking() const { return !path_.empty(); }
  const std::vector<hh::Vec3>& Path() const { return path_; }
  // Look at this point (the view's centre on it) instead of along the way; none: along the way.
  void Watch(std::optional<hh::Vec3> point) { watch_ = point; }
  // Pushes the stick straight towards a point (no path), for the last steps to something off the mesh.
  void Nudge(hh::Vec3 point) { nudge_ = point; }

  // Once a frame with the player's body and head; returns true once the path's end is reached.
  bool Tick(hh::GameObject& body, hh::GameObject* head);
  // Degrees between the view's centre and the watched point; 180 when there is none.
  float AimError() const { return aimError_; }
  bool Stuck() const { return stuckFor_ > 1.2; }

 private:
  void Steer(hh::GameObject& body, hh::Vec3 towards);
  void Aim(hh::GameObject& body, hh::GameObject* head);
  void Push(hh::Vec2 axes);
  void Look(hh::GameObject& body, hh::Vec2 degrees);  // yaw right, pitch up

  hh::Runtime* runtime_;  // pointers: a fresh attempt assigns a fresh player
  ControlFinger* fingers_;
  std::vector<hh::Vec3> path_;
  std::optional<hh::Vec3> watch_;
  std::optional<hh::Vec3> nudge_;
  hh::Vec3 lastPosition_{0, 0, 0};
  double stuckFor_ = 0;  // game seconds pushed without getting anywhere
  float aimError_ = 180;
  bool moving_ = false;
};
