/*
 * Lays out the enemy's expected walk as a polyline and reads positions off it by distance. Observe
 * rebuilds the line from the enemy's position and current path, then Extend adds patrol legs; At
 * turns seconds into distance at patrol pace and interpolates. track_ and along_ share indices, so
 * a corner and its distance must be added together. Paths in legs_ outlive a frame, but hold only
 * for the markers now in loop_.
 */
#include "bot/EnemyForecast.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "game/mechanics/EnemyScript.h"

#include <algorithm>

namespace {

constexpr double kHorizon = 150;  // game seconds of patrol forecast

float Flat(hh::Vec3 a, hh::Vec3 b) { return glm::length(hh::Vec2{a.x - b.x, a.z - b.z}); }

}  // namespace

void EnemyForecast::Forget() {
  loop_.clear();
  legs_.clear();
  track_.clear();
  along_.clear();
  threat_ = chasing_ = false;
}

void EnemyForecast::Observe() {
  EnemyScript* enemy = EnemyScript::Instance.Get();
  threat_ = enemy && enemy->gameObject().ActiveInHierarchy() && enemy->EnemyAlive && !enemy->PlayerCaptured;
  track_.clear();
  along_.clear();
  // With no threat the track stays empty, and At falls back on the last position seen.
  if (!threat_) return;
  chaseRadius_ = enemy->ChaseRadius();
  catchRadius_ = enemy->CatchRadius();
  chasing_ = enemy->SoundCheck;
  now_ = enemy->transform().Position();

  std::vector<hh::Vec3> markers;
  for (const hh::Ref<hh::GameObject>& way : enemy->Waypoints())
    if (way) markers.push_back(way->transform().Position());
  if (markers.empty())  // before its first frame it has not collected them yet
    for (hh::GameObject* way : runtime_->FindAllWithTag("Way")) markers.push_back(way->transform().Position());
  // Cached legs are indexed by marker, so any change in the markers or their order makes them
  // stale.
  if (markers != loop_) {
    loop_ = std::move(markers);
    legs_.clear();
  }
  // Starting at distance 0 guarantees that At finds a corner before the one it looks up.
  track_.push_back(now_);
  along_.push_back(0);
  if (loop_.empty()) return;  // it stands where it is

  auto* agent = enemy->gameObject().GetComponent<hh::NavAgent>();
  hh::Vec3 heading = agent ? agent->Destination() : loop_.front();
  nextMarker_ = 0;
  // The marker closest to the agent's destination is taken as the one it is walking to.
  for (size_t i = 1; i < loop_.size(); ++i)
    if (Flat(loop_[i], heading) < Flat(loop_[nextMarker_], heading)) nextMarker_ = i;
  if (agent)
    for (hh::Vec3 corner : agent->Corners()) {
      along_.push_back(along_.back() + hh::Distance(track_.back(), corner));
      track_.push_back(corner);
    }
  Extend(kPatrolSpeed * kHorizon);
}

const std::vector<hh::Vec3>& EnemyForecast::Leg(size_t from) {
  auto it = legs_.find(from);
  if (it != legs_.end()) return it->second;
  std::vector<hh::Vec3> path = runtime_->nav().FindPath(loop_[from], loop_[(from + 1) % loop_.size()]);
  // Without a path the leg is a straight line, and that is cached as well.
  if (path.empty()) path = {loop_[from], loop_[(from + 1) % loop_.size()]};
  return legs_[from] = std::move(path);
}

void EnemyForecast::Extend(double length) {
  // Once at a marker it turns for the next one; a loop of one marker keeps it standing there.
  for (int guard = 0; along_.back() < length && guard < 256; ++guard) {
    if (loop_.size() == 1) {
      along_.push_back(along_.back() + hh::Distance(track_.back(), loop_[0]));
      track_.push_back(loop_[0]);
      return;
    }
    const std::vector<hh::Vec3>& leg = Leg(nextMarker_);
    for (hh::Vec3 corner : leg) {
      along_.push_back(along_.back() + hh::Distance(track_.back(), corner));
      track_.push_back(corner);
    }
    nextMarker_ = (nextMarker_ + 1) % loop_.size();
  }
}

hh::Vec3 EnemyForecast::At(double seconds) const {
  if (track_.empty()) return now_;
  if (chasing_) return now_;
  double s = std::max(0.0, seconds) * kPatrolSpeed;
  // With distances 0, 4 and 10, 3 seconds give s = 6: the first larger entry is 10, so i = 2 and f
  // = (6 - 4) / 6, a third of the way along.
  auto it = std::upper_bound(along_.begin(), along_.end(), s);
  if (it == along_.end()) return track_.back();
  size_t i = static_cast<size_t>(it - along_.begin());  // along_[i - 1] <= s < along_[i]
  double span = along_[i] - along_[i - 1];
  float f = span > 1e-6 ? static_cast<float>((s - along_[i - 1]) / span) : 0.0f;
  return hh::Lerp(track_[i - 1], track_[i], f);
}
