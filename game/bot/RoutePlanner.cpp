/*
 * Plans walks that stay farther than keepOut_ from a forecast enemy. Survey collects candidate
 * standing spots from the navigation mesh, and Prepare samples the forecast into a table that the
 * timing checks read, so Prepare has to run before a route is asked for. ToGoal tries the direct
 * path with growing waits, then paths with a stop at one spot. Refuge instead picks the place that
 * keeps the enemy farthest away.
 */
#include "game/bot/RoutePlanner.h"

#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kGrid = 3.0f;      // world units between surveyed spots
constexpr float kBorder = 12.0f;   // world units surveyed beyond the points of interest
constexpr size_t kMaxSpots = 160;
const double kWaits[] = {0, 0.5, 1, 1.5, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40};
const double kViaWaits[] = {0, 1, 2, 4, 6, 9, 13, 18, 25, 35};
constexpr double kRefugeStay = 8;  // game seconds a refuge must keep clear

// Height is left out, so an enemy directly above or below counts as distance 0.
float Flat(hh::Vec3 a, hh::Vec3 b) { return glm::length(hh::Vec2{a.x - b.x, a.z - b.z}); }

}  // namespace

void RoutePlanner::Survey(const std::vector<hh::Vec3>& points) {
  spots_.clear();
  auto mesh = hh::NavMesh::ForCurrentScene();
  if (!mesh || points.empty()) return;
  hh::Vec3 lo = points.front(), hi = points.front();
  for (hh::Vec3 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float y = points.front().y;
  for (float x = lo.x - kBorder; x <= hi.x + kBorder; x += kGrid)
    for (float z = lo.z - kBorder; z <= hi.z + kBorder; z += kGrid) {
      auto p = mesh->NearestPoint({x, y, z}, kGrid);
      if (!p) continue;
      // Neighbouring probes can snap to the same stretch of mesh, so a point within 1.5 units of a
      // kept spot is dropped.
      bool near = std::any_of(spots_.begin(), spots_.end(), [&](hh::Vec3 s) { return Flat(s, *p) < kGrid * 0.5f; });
      if (!near) spots_.push_back(*p);
    }
  if (spots_.size() > kMaxSpots) {  // thin evenly
    std::vector<hh::Vec3> kept;
    // With 400 spots the stride is 2.5, which keeps indices 0, 2, 5, 7 and so on up to 397, always
    // below the size.
    const double stride = static_cast<double>(spots_.size()) / kMaxSpots;
    for (size_t i = 0; i < kMaxSpots; ++i) kept.push_back(spots_[static_cast<size_t>(i * stride)]);
    spots_ = std::move(kept);
  }
}

void RoutePlanner::Prepare(const EnemyForecast& enemy, float keepOut, float walkSpeed) {
  threat_ = enemy.Threat();
  keepOut_ = keepOut;
  speed_ = walkSpeed;
  enemy_.clear();
  if (!threat_) return;
  // The extra sample covers time 0 as well as the far end of the horizon.
  const size_t n = static_cast<size_t>(kHorizon / kStep) + 1;
  enemy_.reserve(n);
  for (size_t i = 0; i < n; ++i) enemy_.push_back(enemy.At(static_cast<double>(i) * kStep));
}

hh::Vec3 RoutePlanner::EnemyAt(double t) const {
  if (enemy_.empty()) return {0, 0, 0};
  // Uses the sample at or before t; negative times read the first sample and times past the table
  // the last.
  size_t i = static_cast<size_t>(std::max(0.0, t) / kStep);
  return enemy_[std::min(i, enemy_.size() - 1)];
}

double RoutePlanner::Length(const std::vector<hh::Vec3>& path) const {
  double length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += hh::Distance(path[i - 1], path[i]);
  return length;
}

hh::Vec3 RoutePlanner::Along(const std::vector<hh::Vec3>& path, double distance) const {
  for (size_t i = 1; i < path.size(); ++i) {
    double span = hh::Distance(path[i - 1], path[i]);
    // With legs of 3 and 4 and a distance of 5, the first leg is subtracted and the point lies 2/4
    // along the second. The span test keeps repeated points from dividing by zero, and a distance
    // beyond the path gives its last point.
    if (distance <= span && span > 1e-6) return hh::Lerp(path[i - 1], path[i], static_cast<float>(distance / span));
    distance -= span;
  }
  return path.empty() ? hh::Vec3{0, 0, 0} : path.back();
}

float RoutePlanner::Closest(hh::Vec3 p, double from, double to) const {
  if (!threat_) return std::numeric_limits<float>::max();
  float closest = std::numeric_limits<float>::max();
  // The small margin keeps the sample at `to` when repeated adding of kStep drifts slightly past
  // it.
  for (double t = from; t <= to + 1e-9; t += kStep) closest = std::min(closest, Flat(p, EnemyAt(t)));
  return closest;
}

// Checks the wait at the first point, the walk, and the stay at the last point, all on the
// forecast's clock. With start 0, wait 2, walk 3 and stay 4, the finish is 5, the first point must
// be clear from 0 to 2 and the last from 5 to 9, and the horizon must reach 9. For a path that
// isn't empty, *end is set even when the answer is false.
bool RoutePlanner::Clear(const std::vector<hh::Vec3>& path, double start, double wait, double stay,
                         double* end) const {
  if (path.empty()) return false;
  const double walk = Length(path) / speed_;
  const double finish = start + wait + walk;
  if (end) *end = finish;
  if (!threat_) return true;
  if (finish + stay > kHorizon) return false;
  if (Closest(path.front(), start, start + wait) <= keepOut_) return false;
  for (double t = 0; t <= walk; t += kStep)
    if (Flat(Along(path, t * speed_), EnemyAt(start + wait + t)) <= keepOut_) return false;
  return Closest(path.back(), finish, finish + stay) > keepOut_;
}

std::optional<Route> RoutePlanner::Detour(hh::Vec3 from, hh::Vec3 spot, hh::Vec3 goal, double dwell,
                                          double before) const {
  std::vector<hh::Vec3> first = hh::FindNavPath(from, spot);
  // A path that ends more than half a unit from the spot counts as no way there.
  if (first.empty() || Flat(first.back(), spot) > 0.5f) return std::nullopt;
  double reach = 0;
  if (!Clear(first, 0, 0, 0, &reach) || reach >= before) return std::nullopt;
  std::vector<hh::Vec3> second = hh::FindNavPath(spot, goal);
  // The stays ascend, so the first that clears gives the earliest arrival through this spot, and
  // once one arrives too late the longer ones would as well.
  for (double stay : kViaWaits) {
    double end = 0;
    if (Closest(spot, reach, reach + stay) <= keepOut_) break;  // standing there longer only gets worse
    if (!Clear(second, reach, stay, dwell, &end)) continue;
    if (end >= before) break;
    return Route{.path = first, .wait = 0, .via = spot, .viaWait = stay, .arrival = end, .toGoal = true};
  }
  return std::nullopt;
}

std::optional<Route> RoutePlanner::ToGoal(hh::Vec3 from, hh::Vec3 goal, double dwell, std::optional<hh::Vec3> keep) {
  std::vector<hh::Vec3> direct = hh::FindNavPath(from, goal);
  if (direct.empty()) return std::nullopt;
  // Waits ascend here too, so the first clear one is the soonest; a direct path that clears is
  // taken before any detour is tried.
  for (double wait : kWaits) {
    double end = 0;
    if (Clear(direct, 0, wait, dwell, &end))
      return Route{.path = direct, .wait = wait, .via = goal, .viaWait = 0, .arrival = end, .toGoal = true};
  }
  constexpr double kNever = std::numeric_limits<double>::max();
  // A kept spot that still works is returned without comparing the others, even if one of them
  // would arrive sooner.
  if (keep && Flat(*keep, goal) > 0.5f)
    if (auto held = Detour(from, *keep, goal, dwell, kNever)) return held;
  std::optional<Route> best;
  for (hh::Vec3 spot : spots_)
    if (auto route = Detour(from, spot, goal, dwell, best ? best->arrival : kNever)) best = route;
  return best;
}

Route RoutePlanner::Refuge(hh::Vec3 from) {
  Route best{.path = {from}, .wait = 0, .via = from, .viaWait = 0, .arrival = 0, .toGoal = false};
  // Standing still is the mark to beat. With no threat every distance is the same maximum, no spot
  // is strictly better, and the answer is to stay.
  float bestClosest = Closest(from, 0, kRefugeStay);
  for (hh::Vec3 spot : spots_) {
    std::vector<hh::Vec3> way = hh::FindNavPath(from, spot);
    if (way.empty() || Flat(way.back(), spot) > 0.5f) continue;
    const double walk = Length(way) / speed_;
    float closest = Closest(spot, walk, walk + kRefugeStay);
    // The walk is followed only while the spot can still win; once closest drops to bestClosest
    // the rest cannot change the outcome.
    for (double t = 0; t <= walk && closest > bestClosest; t += kStep)
      closest = std::min(closest, Flat(Along(way, t * speed_), EnemyAt(t)));
    if (closest > bestClosest) {
      bestClosest = closest;
      best = Route{.path = way, .wait = 0, .via = spot, .viaWait = 0, .arrival = walk, .toGoal = false};
    }
  }
  return best;
}
