// Private to engine/physics: the Bullet objects behind PhysicsWorld and the conversions to hh math.
#pragma once

#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>

namespace hh {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

struct BulletBody {
  BodyDef def;  // shape data and settings as last set
  std::unique_ptr<btCollisionShape> shape;       // the scaled primitive or mesh
  std::unique_ptr<btCompoundShape> offsetShape;  // wraps shape when def.center is not zero
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btRigidBody> body;
  bool enabled = true;
  bool inWorld = false;

  btCollisionShape* OuterShape() const { return offsetShape ? offsetShape.get() : shape.get(); }
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  BulletBody& Get(BodyId id);
  const BulletBody& Get(BodyId id) const;
  static BodyId IdOf(const btCollisionObject* object) { return static_cast<BodyId>(object->getUserIndex()); }

  void BuildShape(BulletBody& b);
  void ApplyKind(BulletBody& b);  // mass, flags, gravity and locks from def
  void Insert(BulletBody& b);
  void Extract(BulletBody& b);
  void FindTriggerOverlaps();

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::unordered_map<BodyId, BulletBody> bodies;
  std::vector<std::pair<BodyId, BodyId>> overlaps;
  BodyId nextId = 1;
};

}  // namespace hh
