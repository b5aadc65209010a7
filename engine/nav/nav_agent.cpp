/*
 * Walks an object along a corner path that the mesh finds once per destination. SetDestination
 * fills the corner list, and each OnUpdate drops corners already reached, sets the speed from the
 * distance left, then moves and turns the object. An empty list means standing still, so Stop
 * clears both list and speed. Mesh queries work on the feet, baseOffset below the object's origin.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"

#include <cmath>

namespace hh {
namespace {

constexpr float kArrived = 0.01f;  // world units: a corner this close counts as reached

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

NavMesh* NavAgent::Mesh() {
  if (!mesh_) mesh_ = runtime().nav().ForCurrentScene();
  return mesh_.get();
}

Vec3 NavAgent::Feet() const { return transform().Position() - Vec3(0, baseOffset, 0); }

bool NavAgent::SetDestination(Vec3 target) {
  destination_ = target;
  NavMesh* mesh = Mesh();
  const Vec3 feet = Feet();
  corners_ = mesh ? mesh->FindPath(feet, target) : std::vector<Vec3>{};
  // The first corner is where it stands; a destination there stops it at once.
  while (!corners_.empty() && Flat(feet, corners_[0]) < kArrived) corners_.erase(corners_.begin());
  // With corners left the speed is kept, so a new destination given mid-walk does not restart from
  // rest.
  if (corners_.empty()) currentSpeed_ = 0;
  // Tells only whether the agent stands near the mesh, not whether the target can be reached.
  return mesh && mesh->NearestPoint(feet, mesh->Settings().agentHeight).has_value();
}

void NavAgent::Stop() {
  corners_.clear();
  currentSpeed_ = 0;
}

float NavAgent::RemainingDistance() const {
  if (corners_.empty()) return 0;
  float d = Distance(Feet(), corners_[0]);
  for (size_t i = 1; i < corners_.size(); ++i) d += Distance(corners_[i - 1], corners_[i]);
  return d;
}

void NavAgent::OnUpdate() {
  const float dt = time().Delta();
  NavMesh* mesh = Mesh();
  if (!mesh || dt <= 0) return;
  Vec3 feet = Feet();
  while (!corners_.empty() && Flat(feet, corners_[0]) < kArrived) corners_.erase(corners_.begin());
  const float remaining = RemainingDistance();
  if (corners_.empty() || remaining <= std::max(stoppingDistance, kArrived)) {
    Stop();
    return;
  }
  // Brake so as to stand still at the stopping distance.
  const float brakeSpeed = std::sqrt(2 * acceleration * std::max(0.0f, remaining - stoppingDistance));
  // From v² = 2ad: at acceleration 8 with 0.25 units left to brake in, the cap is 2 units a
  // second.
  currentSpeed_ = MoveTowards(currentSpeed_, std::min(speed, brakeSpeed), acceleration * dt);
  const Vec3 toCorner = corners_[0] - feet;
  const Vec3 flat = Normalized(Vec3(toCorner.x, 0, toCorner.z));
  // Clipped at the corner so that a long frame cannot overshoot it.
  const float step = std::min(currentSpeed_ * dt, Flat(feet, corners_[0]));
  feet = mesh->MoveAlongSurface(feet, feet + flat * step);
  transform().SetPosition(feet + Vec3(0, baseOffset, 0));

  if (flat != Vec3(0)) {
    const Quat from = transform().Rotation();
    const Quat to = LookRotation(flat);
    const float angle = AngleBetween(from, to);
    const float maxTurn = angularSpeed * dt;
    // The division is reached only when angle exceeds maxTurn, so facing the right way already
    // never divides by zero.
    transform().SetRotation(angle <= maxTurn ? to : Slerp(from, to, maxTurn / angle));
  }
}

}  // namespace hh
