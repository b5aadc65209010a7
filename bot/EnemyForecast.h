// EnemyForecast: where the enemy will walk, as a watchful player reckons it: from where it stands
// along its current way, then round its patrol loop of "Way" markers at patrol pace. A chasing enemy
// is taken to come straight on. Depends on engine/core, nav and game/mechanics (EnemyScript, read only).
#pragma once

#include "engine/math/math.h"

#include <map>
#include <utility>
#include <vector>

namespace hh {
class Runtime;
}

class EnemyForecast {
 public:
  static constexpr float kPatrolSpeed = 2.0f;  // world units a game second
  static constexpr float kChaseSpeed = 3.5f;

  explicit EnemyForecast(hh::Runtime& runtime) : runtime_(&runtime) {}

  // Reads the enemy as it is now; call once a frame before the queries.
  void Observe();
  // The enemy is there, alive and a danger.
  bool Threat() const { return threat_; }
  bool Chasing() const { return chasing_; }
  hh::Vec3 Now() const { return now_; }
  // Where it is expected `seconds` of game time from now.
  hh::Vec3 At(double seconds) const;
  float ChaseRadius() const { return chaseRadius_; }
  float CatchRadius() const { return catchRadius_; }
  // Drops the cached loop, for a new level.
  void Forget();

 private:
  void Extend(double length);
  const std::vector<hh::Vec3>& Leg(size_t from);

  hh::Runtime* runtime_;  // a pointer: a fresh attempt assigns a fresh player
  bool threat_ = false;
  bool chasing_ = false;
  hh::Vec3 now_{0, 0, 0};
  float chaseRadius_ = 0;
  float catchRadius_ = 0;
  std::vector<hh::Vec3> loop_;                    // the "Way" markers in the enemy's order
  std::map<size_t, std::vector<hh::Vec3>> legs_;  // path from marker i to marker i + 1
  std::vector<hh::Vec3> track_;                   // the forecast polyline, from where it stands
  std::vector<double> along_;                     // distance walked at each corner of track_
  size_t nextMarker_ = 0;                         // the marker that the forecast walks to next
};
