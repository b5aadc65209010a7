#include "bot/RoutePlanner.h"

#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kGrid = 3.0f;      // world units between surveyed spots
constexpr float kBorder = 12.0f;   // world units surveyed beyond the points of interest
constexpr size_t kMaxSpots = 160;
// Spots tried for a detour (those of soonest possible arrival) and for a refuge (the nearest): a far
// spot seldom beats a near one and asking the mesh for ways to all of them costs milliseconds.
constexpr size_t kSpotsTried = 64;
const double kWaits[] = {0, 0.5, 1, 1.5, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40};
const double kViaWaits[] = {0, 1, 2, 4, 6, 9, 13, 18, 25, 35};
constexpr double kRefugeStay = 8;  // game seconds a refuge must keep clear
constexpr size_t kKeptGoals = 8;   // goals whose ways from every spot are kept (items, finish, lookouts)

float Flat(hh::Vec3 a, hh::Vec3 b) { return glm::length(hh::Vec2{a.x - b.x, a.z - b.z}); }

}  // namespace

void RoutePlanner::Survey(const std::vector<hh::Vec3>& points) {
  spots_.clear();
  ways_.clear();
  onward_.clear();
  auto mesh = nav_->ForCurrentScene();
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
      bool near = std::any_of(spots_.begin(), spots_.end(), [&](hh::Vec3 s) { return Flat(s, *p) < kGrid * 0.5f; });
      if (!near) spots_.push_back(*p);
    }
  if (spots_.size() > kMaxSpots) {  // thin evenly
    std::vector<hh::Vec3> kept;
    const double stride = static_cast<double>(spots_.size()) / kMaxSpots;
    for (size_t i = 0; i < kMaxSpots; ++i) kept.push_back(spots_[static_cast<size_t>(i * stride)]);
    spots_ = std::move(kept);
  }
  ways_.assign(spots_.size(), std::nullopt);
}

const std::vector<hh::Vec3>& RoutePlanner::WayTo(hh::Vec3 from, size_t spot) {
  if (from != waysFrom_) {
    waysFrom_ = from;
    ways_.assign(spots_.size(), std::nullopt);
  }
  std::optional<std::vector<hh::Vec3>>& way = ways_[spot];
  if (!way) way = nav_->FindPath(from, spots_[spot]);
  return *way;
}

const std::vector<hh::Vec3>& RoutePlanner::WayOn(size_t spot, hh::Vec3 goal) {
  auto it = std::find_if(onward_.begin(), onward_.end(), [&](const Onward& o) { return o.goal == goal; });
  if (it == onward_.end()) {
    if (onward_.size() >= kKeptGoals) onward_.erase(onward_.begin());
    onward_.push_back({goal, Ways(spots_.size())});
    it = onward_.end() - 1;
  }
  std::optional<std::vector<hh::Vec3>>& way = it->ways[spot];
  if (!way) way = nav_->FindPath(spots_[spot], goal);
  return *way;
}

void RoutePlanner::Prepare(const EnemyForecast& enemy, float keepOut, float walkSpeed) {
  threat_ = enemy.Threat();
  keepOut_ = keepOut;
  speed_ = walkSpeed;
  enemy_.clear();
  if (!threat_) return;
  const size_t n = static_cast<size_t>(kHorizon / kStep) + 1;
  enemy_.reserve(n);
  for (size_t i = 0; i < n; ++i) enemy_.push_back(enemy.At(static_cast<double>(i) * kStep));
}

hh::Vec3 RoutePlanner::EnemyAt(double t) const {
  if (enemy_.empty()) return {0, 0, 0};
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
    if (distance <= span && span > 1e-6) return hh::Lerp(path[i - 1], path[i], static_cast<float>(distance / span));
    distance -= span;
  }
  return path.empty() ? hh::Vec3{0, 0, 0} : path.back();
}

float RoutePlanner::Closest(hh::Vec3 p, double from, double to) const {
  if (!threat_) return std::numeric_limits<float>::max();
  float closest = std::numeric_limits<float>::max();
  for (double t = from; t <= to + 1e-9; t += kStep) closest = std::min(closest, Flat(p, EnemyAt(t)));
  return closest;
}

bool RoutePlanner::Near(hh::Vec3 p, double from, double to) const {
  if (!threat_) return false;
  for (double t = from; t <= to + 1e-9; t += kStep)
    if (Within(p, EnemyAt(t))) return true;
  return false;
}

bool RoutePlanner::Within(hh::Vec3 p, hh::Vec3 enemy) const {
  const float dx = p.x - enemy.x, dz = p.z - enemy.z;
  return dx * dx + dz * dz <= keepOut_ * keepOut_;
}

bool RoutePlanner::Clear(const std::vector<hh::Vec3>& path, double start, double wait, double stay,
                         double* end) const {
  return Walk(path, start, wait, stay, end, true);
}

bool RoutePlanner::Walk(const std::vector<hh::Vec3>& path, double start, double wait, double stay, double* end,
                        bool checkWait) const {
  if (path.empty()) return false;
  const double walk = Length(path) / speed_;
  const double finish = start + wait + walk;
  if (end) *end = finish;
  if (!threat_) return true;
  if (finish + stay > kHorizon) return false;
  if (checkWait && Near(path.front(), start, start + wait)) return false;
  // Along the way sample by sample, keeping the corner reached rather than walking from the start each time.
  size_t corner = 1;
  double walked = 0;  // distance to path[corner - 1]
  double span = path.size() > 1 ? hh::Distance(path[0], path[1]) : 0;
  for (double t = 0; t <= walk; t += kStep) {
    const double distance = t * speed_;
    hh::Vec3 at = path.back();
    for (; corner < path.size(); ++corner) {
      if (distance - walked <= span && span > 1e-6) {
        at = hh::Lerp(path[corner - 1], path[corner], static_cast<float>((distance - walked) / span));
        break;
      }
      walked += span;
      span = corner + 1 < path.size() ? hh::Distance(path[corner], path[corner + 1]) : 0;
    }
    if (Within(at, EnemyAt(start + wait + t))) return false;
  }
  return !Near(path.back(), finish, finish + stay);
}

std::optional<Route> RoutePlanner::Detour(hh::Vec3 from, size_t spot, hh::Vec3 goal, double dwell, double before) {
  const std::vector<hh::Vec3>& first = WayTo(from, spot);
  if (first.empty() || Flat(first.back(), spots_[spot]) > 0.5f) return std::nullopt;
  // Arrival times only grow with each stay: a way that cannot beat `before` is not checked for clearance.
  const double reach = Length(first) / speed_;
  if (reach >= before || !Clear(first, 0, 0, 0, nullptr)) return std::nullopt;
  const std::vector<hh::Vec3>& second = WayOn(spot, goal);
  if (second.empty()) return std::nullopt;
  const double onward = Length(second) / speed_;
  // The stay at the spot is checked here once for all stays; the onward way need not check it again
  // when it starts right there.
  const bool startsThere = second.front() == spots_[spot];
  double checked = reach;  // the spot is clear from reach up to here
  for (double stay : kViaWaits) {
    if (reach + stay + onward >= before) return std::nullopt;
    // Standing there longer only gets worse.
    for (; checked <= reach + stay + 1e-9; checked += kStep)
      if (threat_ && Within(spots_[spot], EnemyAt(checked))) return std::nullopt;
    double end = 0;
    if (!Walk(second, reach, stay, dwell, &end, !startsThere)) continue;
    return Route{.path = first, .wait = 0, .via = spots_[spot], .viaWait = stay, .arrival = end, .toGoal = true};
  }
  return std::nullopt;
}

std::optional<Route> RoutePlanner::ToGoal(hh::Vec3 from, hh::Vec3 goal, double dwell, std::optional<hh::Vec3> keep) {
  std::vector<hh::Vec3> direct = nav_->FindPath(from, goal);
  if (direct.empty()) return std::nullopt;
  // Every way starts where the player stands: with the enemy within reach of there now, none is clear.
  if (threat_ && Flat(direct.front(), EnemyAt(0)) <= keepOut_) return std::nullopt;
  // Standing where it is gets no safer with a longer wait: the stand is checked once for all waits.
  double stood = 0;  // clear from now up to here
  for (double wait : kWaits) {
    if (threat_ && stood <= wait + 1e-9) {
      for (; stood <= wait + 1e-9; stood += kStep)
        if (Within(direct.front(), EnemyAt(stood))) break;
      if (stood <= wait + 1e-9) break;
    }
    double end = 0;
    if (Walk(direct, 0, wait, dwell, &end, false))
      return Route{.path = direct, .wait = wait, .via = goal, .viaWait = 0, .arrival = end, .toGoal = true};
  }
  constexpr double kNever = std::numeric_limits<double>::max();
  const auto kept = keep ? std::find(spots_.begin(), spots_.end(), *keep) : spots_.end();
  if (kept != spots_.end() && Flat(*keep, goal) > 0.5f)
    if (auto held = Detour(from, static_cast<size_t>(kept - spots_.begin()), goal, dwell, kNever)) return held;
  // Soonest possible arrival first: a spot that could not beat the best found even in a straight
  // line is not asked for its ways.
  std::vector<std::pair<double, size_t>> order;
  order.reserve(spots_.size());
  for (size_t i = 0; i < spots_.size(); ++i)
    order.emplace_back((Flat(from, spots_[i]) + Flat(spots_[i], goal)) / speed_, i);
  std::sort(order.begin(), order.end());
  if (order.size() > kSpotsTried) order.resize(kSpotsTried);
  std::optional<Route> best;
  for (const auto& [soonest, spot] : order) {
    if (best && soonest >= best->arrival) break;
    if (auto route = Detour(from, spot, goal, dwell, best ? best->arrival : kNever)) best = route;
  }
  return best;
}

Route RoutePlanner::Refuge(hh::Vec3 from) {
  Route best{.path = {from}, .wait = 0, .via = from, .viaWait = 0, .arrival = 0, .toGoal = false};
  float bestClosest = Closest(from, 0, kRefugeStay);
  std::vector<std::pair<float, size_t>> nearest;
  nearest.reserve(spots_.size());
  for (size_t i = 0; i < spots_.size(); ++i) nearest.emplace_back(Flat(from, spots_[i]), i);
  std::sort(nearest.begin(), nearest.end());
  if (nearest.size() > kSpotsTried) nearest.resize(kSpotsTried);
  // In survey order, so that of two refuges equally clear the same one wins as with all spots.
  std::sort(nearest.begin(), nearest.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [distance, i] : nearest) {
    const hh::Vec3 spot = spots_[i];
    const std::vector<hh::Vec3>& way = WayTo(from, i);
    if (way.empty() || Flat(way.back(), spot) > 0.5f) continue;
    const double walk = Length(way) / speed_;
    float closest = Closest(spot, walk, walk + kRefugeStay);
    for (double t = 0; t <= walk && closest > bestClosest; t += kStep)
      closest = std::min(closest, Flat(Along(way, t * speed_), EnemyAt(t)));
    if (closest > bestClosest) {
      bestClosest = closest;
      best = Route{.path = way, .wait = 0, .via = spot, .viaWait = 0, .arrival = walk, .toGoal = false};
    }
  }
  return best;
}
