// Colliders: the shapes of a game object for the physics world (box, sphere, capsule, static
// triangle mesh). They follow the object's world pose and scale; a trigger reports contacts
// (enter, stay, exit) to the components of both objects instead of blocking. The navigation bake
// reads the static ones. Depends on engine/core and the physics world service (physics.h).
#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics_world.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hh {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0, 0, 0};      // shape offset in the object's local space
  bool navWalkable = false;  // the navigation bake walks on it; otherwise it is an obstacle
  bool navIgnore = false;    // the navigation bake leaves it out
  // Never moves or changes once in the world (level geometry): the first physics step after it is
  // enabled takes its pose and fields, and later steps leave it out, so a large static house costs
  // nothing per frame. Moving it means disabling and enabling it. Ignored while a rigid body or a
  // character controller moves it.
  bool isStatic = false;

  // The rigid body that moves this collider, if any (on the same object).
  Rigidbody* AttachedRigidbody() const;
  BodyId Body() const { return body_; }
  // The shape in the object's local, unscaled space.
  virtual Shape LocalShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class V>
  void Fields(V& v) {
    v("isTrigger", isTrigger);
    v("center", center);
    v("navWalkable", navWalkable);
    v("navIgnore", navIgnore);
    v("isStatic", isStatic);
  }

 protected:
  // Numbers that change whenever the shape does, so the world rebuilds it only then.
  virtual std::array<float, 4> ShapeKey() const = 0;

 private:
  friend class PhysicsService;
  friend struct PhysicsInternals;
  BodyId body_ = kNoBody;
  // What the world holds, to notice changes made to fields and transforms.
  std::array<float, 4> appliedShape_{};
  Vec3 appliedCenter_{0, 0, 0};
  Vec3 appliedPosition_{0, 0, 0};
  Quat appliedRotation_{1, 0, 0, 0};
  Vec3 appliedScale_{1, 1, 1};
  int appliedLayer_ = 0;
  bool appliedTrigger_ = false;
  BodyKind appliedKind_ = BodyKind::Static;
  Rigidbody* driver_ = nullptr;    // set while a rigid body simulates this collider
  Rigidbody* attached_ = nullptr;  // the simulating rigid body on this object, if any
  bool stepped_ = false;           // in the list the world syncs on every step
 protected:
  bool isController_ = false;      // set by CharacterController
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  Shape LocalShape() const override { return BoxShape{size}; }
  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("size", size);
  }

 protected:
  std::array<float, 4> ShapeKey() const override { return {size.x, size.y, size.z, 0}; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Shape LocalShape() const override { return SphereShape{radius}; }
  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("radius", radius);
  }

 protected:
  std::array<float, 4> ShapeKey() const override { return {radius, 0, 0, 0}; }
};

// Upright along the object's Y axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  Shape LocalShape() const override { return CapsuleShape{radius, height}; }
  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("radius", radius);
    v("height", height);
  }

 protected:
  std::array<float, 4> ShapeKey() const override { return {radius, height, 0, 0}; }
};

// Static or kinematic triangles (level geometry); never simulated by a rigid body.
class MeshCollider : public Collider {
 public:
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  const MeshShape& Mesh() const { return mesh_; }
  Shape LocalShape() const override { return mesh_; }

 protected:
  std::array<float, 4> ShapeKey() const override { return {static_cast<float>(version_), 0, 0, 0}; }

 private:
  MeshShape mesh_;
  uint32_t version_ = 0;
};

}  // namespace hh
