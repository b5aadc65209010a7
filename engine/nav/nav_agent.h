// NavAgent: walks its object over the running scene's navigation mesh towards a destination, each
// frame on game time: accelerates to its speed, brakes into the end, turns to face its way at its
// angular speed. A destination off the mesh leads to the nearest reachable point; its own position
// as destination stops it. Depends on engine/core and nav_mesh.h.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

#include <memory>
#include <vector>

namespace hh {

class NavMesh;

class NavAgent : public Component {
 public:
  float speed = 3.5f;          // world units a second
  float acceleration = 8.0f;   // world units a second, per second
  float angularSpeed = 120.0f; // degrees a second
  float stoppingDistance = 0;  // stops this short of the destination
  float baseOffset = 0;        // the object's origin stands this high above the mesh

  // False when there is no mesh or the agent is not on it; the agent then stands.
  bool SetDestination(Vec3 target);
  Vec3 Destination() const { return destination_; }
  void Stop();  // stands where it is, path dropped
  bool HasPath() const { return !corners_.empty(); }
  const std::vector<Vec3>& Corners() const { return corners_; }  // the path still ahead, on the mesh
  float RemainingDistance() const;
  float CurrentSpeed() const { return currentSpeed_; }
  // The mesh walked on; the running scene's unless one is given.
  void UseMesh(std::shared_ptr<NavMesh> mesh) { mesh_ = std::move(mesh); }

  void OnUpdate() override;
  void OnDisable() override { Stop(); }

  template <class V>
  void Fields(V& v) {
    v("speed", speed);
    v("acceleration", acceleration);
    v("angularSpeed", angularSpeed);
    v("stoppingDistance", stoppingDistance);
    v("baseOffset", baseOffset);
  }

 private:
  NavMesh* Mesh();
  Vec3 Feet() const;

  std::shared_ptr<NavMesh> mesh_;
  Vec3 destination_{0, 0, 0};
  std::vector<Vec3> corners_;  // corners_[0] is the next one to reach
  float currentSpeed_ = 0;
};

}  // namespace hh
