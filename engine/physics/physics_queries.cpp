// Ray casts and the character capsule's collide-and-slide, on Bullet's ray and convex sweep tests.
#include "engine/physics/bullet/bullet_world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hh {
namespace {

bool IsTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl& impl, uint32_t mask,
              TriggerQuery triggers)
      : ClosestRayResultCallback(from, to), impl(impl), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (triggers == TriggerQuery::Ignore && IsTriggerObject(o)) return false;
    const int layer = impl.Get(PhysicsWorld::Impl::IdOf(o)).def.layer;
    return (mask >> layer) & 1u;
  }
  const PhysicsWorld::Impl& impl;
  uint32_t mask;
  TriggerQuery triggers;
};

// The first blocking surface along a sweep; surfaces that the motion leaves or grazes do not stop it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(self), direction((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && !IsTriggerObject(o);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(direction) > -1e-3f) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const btCollisionObject* self;
  btVector3 direction;
};

// Sums the push that takes a body out of every non-trigger body it overlaps.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCallback(const btCollisionObject* self) : self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && !IsTriggerObject(o);
  }
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -p.getDistance();
    if (depth <= 0) return 0;
    const btVector3 n = a->getCollisionObject() == self ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
    if (depth > deepest) {
      deepest = depth;
      push = n * depth;
    }
    return 0;
  }
  const btCollisionObject* self;
  float deepest = 0;
  btVector3 push{0, 0, 0};
};

struct SweepHit {
  bool hit = false;
  float distance = 0;  // travelled before touching, skin kept
  Vec3 normal{0, 0, 0};
  Vec3 point{0, 0, 0};
};

class CapsuleMover {
 public:
  CapsuleMover(btDiscreteDynamicsWorld& world, btRigidBody& body, const btCapsuleShape& shape, Vec3 offset,
               const CharacterSettings& settings)
      : world_(world), body_(body), shape_(shape), offset_(offset), settings_(settings),
        minWalkableY_(std::cos(glm::radians(settings.slopeLimitDegrees))),
        bottom_(shape.getHalfHeight() + shape.getRadius()) {}

  CharacterMoveResult Move(Vec3 centre, Vec3 displacement) {
    const bool walking = glm::length(Vec3(displacement.x, 0, displacement.z)) > 1e-6f;
    if (walking && settings_.stepOffset > 0) {
      // A step is only taken onto something no higher than the step offset.
      CharacterMoveResult stepped = Move(centre, displacement, settings_.stepOffset);
      if (landingHeight_ <= centre.y - bottom_ + settings_.stepOffset + 1e-3f) return Finish(stepped);
    }
    return Finish(Move(centre, displacement, 0.0f));
  }

 private:
  CharacterMoveResult Finish(CharacterMoveResult result) {
    result.position = Depenetrate(result.position) - offset_;
    return result;
  }

  CharacterMoveResult Move(Vec3 centre, Vec3 displacement, float stepOffset) {
    CharacterMoveResult result;
    const Vec3 horizontal{displacement.x, 0, displacement.z};
    const float vertical = displacement.y;
    const bool walking = glm::length(horizontal) > 1e-6f;
    landingHeight_ = -1e30f;

    // Up: the step offset (when walking) and any upward motion.
    const float upWanted = stepOffset + std::max(0.0f, vertical);
    float climbed = 0;
    if (upWanted > 0) {
      SweepHit up = Sweep(centre, kUp * upWanted);
      climbed = up.hit ? up.distance : upWanted;
      result.hitAbove |= up.hit;
      centre += kUp * climbed;
    }
    if (walking) centre = Slide(centre, horizontal, result);
    // Down: undo the step offset, then any downward motion.
    const float down = std::max(0.0f, climbed - std::max(0.0f, vertical)) + std::max(0.0f, -vertical);
    if (down > 0) centre = Drop(centre, down, result);
    result.position = centre;
    return result;
  }

  btTransform At(Vec3 centre) const { return btTransform(btQuaternion::getIdentity(), ToBt(centre)); }

  SweepHit Sweep(Vec3 from, Vec3 delta) {
    const float length = glm::length(delta);
    SweepHit out;
    if (length < 1e-7f) return out;
    SweepCallback cb(&body_, ToBt(from), ToBt(from + delta));
    // No allowed penetration: with the world's default (0.04, twice the skin) every landing sank
    // into the floor and the push back out cost a second contact test on every move.
    world_.convexSweepTest(&shape_, At(from), At(from + delta), cb, 0.0f);
    if (!cb.hasHit()) return out;
    out.hit = true;
    out.distance = std::max(0.0f, cb.m_closestHitFraction * length - settings_.skinWidth);
    out.normal = FromBt(cb.m_hitNormalWorld.normalized());
    out.point = FromBt(cb.m_hitPointWorld);
    return out;
  }

  // Walks along delta, turning along each surface met; walls keep the walk horizontal.
  Vec3 Slide(Vec3 centre, Vec3 delta, CharacterMoveResult& result) {
    for (int i = 0; i < 4 && glm::length(delta) > 1e-6f; ++i) {
      const SweepHit hit = Sweep(centre, delta);
      if (!hit.hit) return centre + delta;
      const Vec3 direction = glm::normalize(delta);
      centre += direction * hit.distance;
      const Vec3 remaining = delta - direction * hit.distance;
      Vec3 n = hit.normal;
      const bool walkable = n.y >= minWalkableY_;
      if (!walkable && n.y > -0.3f) result.hitSides = true;
      if (n.y < -0.3f) result.hitAbove = true;
      if (!walkable && glm::length(Vec3(n.x, 0, n.z)) > 1e-4f) n = glm::normalize(Vec3(n.x, 0, n.z));
      delta = remaining - n * glm::dot(remaining, n);
    }
    return centre;
  }

  // Falls by up to `distance`, stopping on the first surface: the floor, or a ledge's rim under the
  // bottom cap. The probe reaches past the skin so that standing still still counts as grounded.
  Vec3 Drop(Vec3 centre, float distance, CharacterMoveResult& result) {
    const SweepHit hit = Sweep(centre, -kUp * (distance + 2 * settings_.skinWidth));
    if (!hit.hit) return centre - kUp * distance;
    result.grounded = hit.normal.y > 0.1f;
    landingHeight_ = hit.point.y;
    return centre - kUp * std::min(hit.distance, distance);
  }

  Vec3 Depenetrate(Vec3 centre) {
    for (int i = 0; i < 4; ++i) {
      body_.setWorldTransform(At(centre - offset_));
      PenetrationCallback cb(&body_);
      world_.contactTest(&body_, cb);
      if (cb.deepest <= 1e-4f) break;
      centre += FromBt(cb.push) * 1.01f;
    }
    return centre;
  }

  btDiscreteDynamicsWorld& world_;
  btRigidBody& body_;
  const btConvexShape& shape_;
  Vec3 offset_;
  CharacterSettings settings_;
  float minWalkableY_;
  float bottom_;  // from the capsule's centre to its lowest point
  float landingHeight_ = 0;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                            TriggerQuery triggers) const {
  if (maxDistance <= 0 || glm::length(direction) < 1e-7f) return std::nullopt;
  const Vec3 end = origin + glm::normalize(direction) * maxDistance;
  RayCallback cb(ToBt(origin), ToBt(end), *impl_, layerMask, triggers);
  impl_->world.rayTest(ToBt(origin), ToBt(end), cb);
  if (!cb.hasHit()) return std::nullopt;
  RayHit hit;
  hit.body = Impl::IdOf(cb.m_collisionObject);
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return hit;
}

CharacterMoveResult PhysicsWorld::MoveCharacter(BodyId capsule, Vec3 displacement, const CharacterSettings& settings) {
  BulletBody& b = impl_->Get(capsule);
  if (!std::holds_alternative<CapsuleShape>(b.def.shape))
    throw std::invalid_argument("physics: only a capsule body can be moved as a character");
  const Vec3 position = FromBt(b.body->getWorldTransform().getOrigin());
  if (!b.inWorld) {
    SetPose(capsule, position + displacement, Rotation(capsule));
    return {.position = position + displacement};
  }
  // The capsule stays upright whatever way the character looks.
  const Vec3 offset = b.def.center * b.def.scale;
  const btTransform rotation = b.body->getWorldTransform();
  CapsuleMover mover(impl_->world, *b.body, *static_cast<const btCapsuleShape*>(b.shape.get()), offset, settings);
  CharacterMoveResult result = mover.Move(position + offset, displacement);
  btTransform placed(rotation.getRotation(), ToBt(result.position));
  b.body->setWorldTransform(placed);
  b.body->setInterpolationWorldTransform(placed);
  impl_->world.updateSingleAabb(b.body.get());
  return result;
}

}  // namespace hh
