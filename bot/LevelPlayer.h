// LevelPlayer: plays the level on screen as a person would, through the on-screen controls only.
// It reads what a player can know (the objective's items and finish place, the enemy and its patrol,
// the navigation mesh), plans ways that keep outside the enemy's chase radius, does the level's task
// (grab, photo, throw, cut, hold) by pressing the controls, and walks into the finish; or, to lose,
// walks into the enemy. Depends on engine/core, nav, physics, input, ui and the game's gameplay and
// mechanics classes (read only).
#pragma once

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "bot/ControlFinger.h"
#include "bot/EnemyForecast.h"
#include "bot/RoutePlanner.h"
#include "bot/Walker.h"

#include <optional>
#include <string>

namespace hh {
class GameObject;
class Runtime;
}  // namespace hh
class GamePlayHandler;

class LevelPlayer {
 public:
  enum class Goal { Win, Lose };

  // `fingers` walk the stick where they have an outlet (Walker).
  LevelPlayer(hh::Runtime& runtime, ControlFinger& fingers);

  void Begin(Goal goal);
  // Once a frame while the gameplay scene is on screen.
  void Tick(ControlFinger& finger);
  // Lets go of every control, keeping what it knows of the level.
  void Idle(ControlFinger& finger);

 private:
  // What the level asks for next.
  enum class Task { Wait, Grab, Cut, Photo, Throw, Finish };
  struct Aim {
    Task task = Task::Wait;
    hh::GameObject* object = nullptr;  // the item to grab
    hh::Vec3 place{0, 0, 0};
  };

  Aim NextTask(GamePlayHandler& level, ControlFinger& finger);
  // `skip`: an item not to choose again while another is there.
  hh::GameObject* ChooseItem(GamePlayHandler& level, hh::Vec3 from, const hh::GameObject* skip = nullptr);
  void Play(const Aim& aim, hh::GameObject& player, ControlFinger& finger);
  void Hold(ControlFinger& finger);
  void Offer(ControlFinger& finger);
  void Head(hh::Vec3 goal, double dwell, hh::GameObject& player);
  // A spot from which the enemy comes within `reach` while keeping `margin` beyond its chase radius.
  void ChooseLookout(hh::Vec3 from, float reach, float margin);
  void PhotoOrThrow(const Aim& aim, hh::GameObject& player, ControlFinger& finger);
  void WatchThrow(hh::GameObject& player);
  void Charge(hh::GameObject& player);
  bool Due(double& next, double interval, bool realTime = false) const;

  hh::Runtime* runtime_;  // pointers: a fresh attempt assigns a fresh player
  ControlFinger* fingers_;
  Goal goal_ = Goal::Win;
  // The scene whose level is being played. A Ref, since the next attempt's handler may be built
  // where the last one lay, and a bare pointer would then carry this attempt's state into it.
  hh::Ref<GamePlayHandler> level_;
  EnemyForecast enemy_;
  RoutePlanner planner_;
  Walker walker_;
  bool surveyed_ = false;
  double startAt_ = 0;       // game time of the first move
  double nextPlan_ = 0;      // game time of the next replanning
  bool refugeNext_ = false;  // the last replanning found no clear way: a refuge is sought this frame
  double nextTap_ = 0;       // real time before which no further tap is made
  double okAt_ = -1;         // real time to close the objective panel
  double watchPressedAt_ = -1;  // real time WATCH VIDEO was pressed with no video come since
  bool declined_ = false;         // NO THANKS pressed: the offer is closing into the failed panel
  double holdUntil_ = -1;    // game time to lift the finger off the hold control
  bool holdDone_ = false;
  bool cut_ = false;         // CUT pressed: the rope is being cut
  bool doorsOpened_ = false; // DOOR pressed once: a second press would shut them again
  hh::Ref<hh::GameObject> item_;     // the item being gone for
  double itemSince_ = 0;             // game time it was chosen
  double noWaySince_ = -1;           // game time since which no clear way to the goal was found
  std::optional<hh::Vec3> detour_;   // the spot the current way goes round by
  std::optional<hh::Vec3> lookout_;  // where the photo or the throw is taken from
  double nextLookout_ = 0;
  float throwReach_ = 11.0f;  // world units a throw is trusted to carry; shrinks after a short throw
  double thrownAt_ = -1;     // real time of the last throw
  hh::Vec3 thrownFrom_{0, 0, 0};
  float thrownTo_ = 0;       // the flame's farthest flat distance from there
  float thrownAimedAt_ = 0;  // distance to the enemy at the throw
  std::string lastTask_;
};
