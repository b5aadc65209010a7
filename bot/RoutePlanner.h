// RoutePlanner: picks a way over the navigation mesh that keeps outside the enemy's reach, the way a
// careful player times a dash: walk now, wait here first, or go round by another spot (and wait
// there). When no way to the goal stays clear it names a refuge: the spot nearby that the enemy
// comes least close to. Ways over the mesh are kept while they hold (the mesh does not change in a
// level): from where the player stands to each spot, and from each spot to recent goals. A detour
// search takes the spots of soonest possible arrival first and stops where none can beat the best.
// Depends on engine/nav and the enemy forecast.
#pragma once

#include "engine/math/math.h"
#include "bot/EnemyForecast.h"

#include <optional>
#include <vector>

namespace hh {
class NavService;
}

struct Route {
  std::vector<hh::Vec3> path;  // corners from where the player stands
  double wait = 0;             // game seconds to stand before walking
  hh::Vec3 via{0, 0, 0};       // where a detour waits; the goal on a direct way
  double viaWait = 0;
  double arrival = 0;          // game seconds from now until the goal is reached
  bool toGoal = true;          // false: a refuge, since no way to the goal is clear
};

class RoutePlanner {
 public:
  static constexpr double kStep = 0.15;     // game seconds between checks along a way
  static constexpr double kHorizon = 90;    // game seconds looked ahead

  explicit RoutePlanner(hh::NavService& nav) : nav_(&nav) {}

  // Spots for detours and refuges: mesh points on a grid over the area around `points`.
  void Survey(const std::vector<hh::Vec3>& points);
  const std::vector<hh::Vec3>& Spots() const { return spots_; }

  // Samples the forecast once for the checks that follow; keepOut is the distance to keep.
  void Prepare(const EnemyForecast& enemy, float keepOut, float walkSpeed);
  // The earliest clear way to `goal`, staying clear for `dwell` seconds there; none when there is none.
  // A detour by `keep` (the one being walked) is held to while it stays clear, so the player does
  // not run to and fro between detours of about the same worth.
  std::optional<Route> ToGoal(hh::Vec3 from, hh::Vec3 goal, double dwell, std::optional<hh::Vec3> keep = {});
  // Where to go while the goal is out of reach: the spot that stays farthest from the enemy.
  Route Refuge(hh::Vec3 from);
  // The way stays clear from `start` seconds on, standing `wait` before it, then `stay` at its end.
  bool Clear(const std::vector<hh::Vec3>& path, double start, double wait, double stay, double* end) const;
  // The enemy's nearest approach to a spot between two times (game seconds from now).
  float Closest(hh::Vec3 p, double from, double to) const;
  hh::Vec3 EnemyAt(double t) const;

 private:
  using Ways = std::vector<std::optional<std::vector<hh::Vec3>>>;  // by spot; empty until asked
  struct Onward {
    hh::Vec3 goal;
    Ways ways;  // from each spot to the goal
  };

  std::optional<Route> Detour(hh::Vec3 from, size_t spot, hh::Vec3 goal, double dwell, double before);
  // The way from `from` to spots_[spot], and from spots_[spot] to `goal`, from the kept ones if asked before.
  const std::vector<hh::Vec3>& WayTo(hh::Vec3 from, size_t spot);
  const std::vector<hh::Vec3>& WayOn(size_t spot, hh::Vec3 goal);
  // The enemy comes within keepOut of p at a check between two times.
  bool Near(hh::Vec3 p, double from, double to) const;
  bool Within(hh::Vec3 p, hh::Vec3 enemy) const;
  // Clear, optionally taking the wait before the way as already checked.
  bool Walk(const std::vector<hh::Vec3>& path, double start, double wait, double stay, double* end,
            bool checkWait) const;
  double Length(const std::vector<hh::Vec3>& path) const;
  hh::Vec3 Along(const std::vector<hh::Vec3>& path, double distance) const;

  hh::NavService* nav_;
  std::vector<hh::Vec3> spots_;
  hh::Vec3 waysFrom_{0, 0, 0};
  Ways ways_;                    // from waysFrom_
  std::vector<Onward> onward_;   // the most recent goal last
  std::vector<hh::Vec3> enemy_;  // forecast every kStep
  bool threat_ = false;
  float keepOut_ = 0;
  float speed_ = 3;
};
