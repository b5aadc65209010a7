// Private to engine/physics: the Bullet objects behind PhysicsWorld and the conversions to hh math.
#pragma once

#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>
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
  bool listed = false;  // in Impl::scanned

  btCollisionShape* OuterShape() const { return offsetShape ? offsetShape.get() : shape.get(); }
};

// The dynamics world with its per-step walks over every object cut to the bodies that can move:
// static bodies get their bounds when they are placed, have no kinematic state to keep, and take
// no part in an island search. Without joints, everything awake is solved as one island (the
// library's island search walks every static body on every step), with a sleep rule of our own.
class LeanDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  LeanDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* configuration, const std::vector<BulletBody*>& scanned)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), scanned_(scanned) {}
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void calculateSimulationIslands() override;
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  const std::vector<BulletBody*>& scanned_;
  std::vector<const btCollisionObject*> kept_;  // bodies a moving body touches: they stay awake
  std::vector<btCollisionObject*> awake_;
  std::vector<btPersistentManifold*> contacts_;
};

struct PhysicsWorld::Impl {
  // A level has a few dozen contacts at a time, not the thousands the library's pools are sized
  // for by default (4.5 MB up front); past the pools it allocates as it goes.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }
  Impl();
  ~Impl();

  BulletBody& Get(BodyId id);
  const BulletBody& Get(BodyId id) const;
  static BodyId IdOf(const btCollisionObject* object) { return static_cast<BodyId>(object->getUserIndex()); }

  void BuildShape(BulletBody& b);
  void ApplyKind(BulletBody& b);  // mass, flags, gravity and locks from def
  void Insert(BulletBody& b);
  void Extract(BulletBody& b);
  void Relist(BulletBody& b);  // keeps `scanned` up to date after a change of world, kind or trigger
  void FindTriggerOverlaps();

  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // The bodies in the world that can move or take part in a trigger overlap: every one that is not
  // static, and every trigger. Static level geometry, however much of it, is never walked.
  std::vector<BulletBody*> scanned;
  LeanDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration, scanned};
  std::unordered_map<BodyId, BulletBody> bodies;
  std::vector<std::pair<BodyId, BodyId>> overlaps;
  BodyId nextId = 1;
};

}  // namespace hh
