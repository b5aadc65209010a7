/*
 * Implements PhysicsWorld on Bullet: bodies are addressed by id, and a stored definition is the
 * source from which Bullet's state is rebuilt. Setters change the definition, then call BuildShape
 * for geometry or ApplyKind for flags, mass, gravity and locks. Changes of shape, scale or kind
 * take the body out of the world with Extract and put it back with Insert. LeanDynamicsWorld
 * replaces parts of Bullet's step to skip static bodies and to decide sleep without islands.
 * Trigger overlaps are found by separate contact tests when asked for, not during the step.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/bullet/bullet_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>
#include <stdexcept>

namespace hh {
namespace {

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

btTransform MakeTransform(Vec3 position, Quat rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// Collects every body touching one trigger in a single discrete test.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  explicit OverlapCollector(const btCollisionObject* self) : self(self) {}
  // A static volume never reports a static body, so skip the narrow phase for those pairs.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Kinematic bodies also have the static flag, so both kinematic checks are needed to keep
    // pairs in which one side can move.
    return other != self && !(self->isStaticObject() && other->isStaticObject() &&
                              !(other->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) &&
                              !(self->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points that are close but still apart. A gap of 0.01 is ignored, while a
    // distance of 0 or -0.02 counts as touching.
    if (point.getDistance() > 0) return 0;
    const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
    // One pair can yield several contact points, so a body already found is not added twice.
    if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
    return 0;
  }
  const btCollisionObject* self;
  std::vector<const btCollisionObject*> found;
};

}  // namespace

// Sleeping bodies are left out as well as static ones, so code that moves a body must refresh its
// bounds itself, as SetPose does.
void LeanDynamicsWorld::updateAabbs() {
  for (const BulletBody* b : scanned_)
    if (b->def.kind != BodyKind::Static && b->body->isActive()) updateSingleAabb(b->body.get());
}

void LeanDynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (const BulletBody* b : scanned_)
    if (b->def.kind == BodyKind::Kinematic && b->body->getActivationState() != ISLAND_SLEEPING)
      b->body->saveKinematicState(timeStep);
}

namespace {

// Kinematic bodies carry the static flag too (they have no mass), so they are told apart by theirs.
bool Moving(const btCollisionObject* o) {
  // A body that merely wants to sleep does not count as moving; otherwise two resting bodies in
  // contact would keep each other awake. Kinematic bodies have deactivation disabled by ApplyKind,
  // so they do count and hold the bodies they touch awake.
  const int state = o->getActivationState();
  return (o->isKinematicObject() || !o->isStaticObject()) && (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION);
}

bool Touching(const btPersistentManifold* m) { return m->getNumContacts() > 0; }

}  // namespace

// Sleep without islands: a body that has been at rest long enough (the library marks it as wanting
// to sleep) falls asleep unless a moving body touches it, and a sleeping body that a moving one
// touches wakes up. A stack settles from the bottom once its top is still.
void LeanDynamicsWorld::calculateSimulationIslands() {
  // Bodies joined by constraints are left to Bullet's own islands. solveConstraints makes the same
  // test, because its own path passes no constraints to the solver.
  if (getNumConstraints() > 0) return btDiscreteDynamicsWorld::calculateSimulationIslands();
  btDispatcher* dispatcher = getDispatcher();
  kept_.clear();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (!Touching(m)) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    // Both directions are checked, so two moving bodies in contact keep each other awake. A body
    // may be listed several times, which is harmless because the list is just searched.
    if (Moving(a) && !b->isStaticOrKinematicObject()) kept_.push_back(b);
    if (Moving(b) && !a->isStaticOrKinematicObject()) kept_.push_back(a);
  }
  // Taking the address of element 0 of an empty array is not allowed, hence the null pointer with
  // size 0.
  for (btRigidBody* body : std::span(m_nonStaticRigidBodies.size() ? &m_nonStaticRigidBodies[0] : nullptr,
                                     static_cast<size_t>(m_nonStaticRigidBodies.size()))) {
    if (body->isStaticOrKinematicObject()) continue;
    const bool touched = std::find(kept_.begin(), kept_.end(), body) != kept_.end();
    if (body->getActivationState() == ISLAND_SLEEPING && touched) {
      body->activate();
    } else if (body->getActivationState() == WANTS_DEACTIVATION && !touched) {
      body->setActivationState(ISLAND_SLEEPING);
      // Leftover velocity is cleared so that the body does not drift on with it when it is woken
      // later.
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
    }
  }
}

// Everything awake is solved as one island, with every contact that an awake body is part of.
void LeanDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  if (getNumConstraints() > 0) return btDiscreteDynamicsWorld::solveConstraints(info);
  awake_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->isActive()) awake_.push_back(m_nonStaticRigidBodies[i]);
  btDispatcher* dispatcher = getDispatcher();
  contacts_.clear();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    // A trigger's contacts are reported, never solved: nothing pushes a body off a trigger volume.
    if (!Touching(m) || !dispatcher->needsResponse(m->getBody0(), m->getBody1())) continue;
    // One active side is enough. Static bodies are parked as sleeping, so a sleeping body resting
    // on the floor costs the solver nothing, while a contact between an awake and a sleeping body
    // is still solved.
    if (m->getBody0()->isActive() || m->getBody1()->isActive()) contacts_.push_back(m);
  }
  m_constraintSolver->prepareSolve(static_cast<int>(awake_.size()), static_cast<int>(contacts_.size()));
  // With nothing awake and no contacts the group solve is skipped, but prepareSolve and allSolved
  // still run as a pair.
  if (!awake_.empty() || !contacts_.empty())
    m_constraintSolver->solveGroup(awake_.data(), static_cast<int>(awake_.size()), contacts_.data(),
                                   static_cast<int>(contacts_.size()), nullptr, 0, info, m_debugDrawer, dispatcher);
  m_constraintSolver->allSolved(info, m_debugDrawer);
}

PhysicsWorld::Impl::Impl() {
  world.setGravity(btVector3(0, -9.81f, 0));
  // Static bodies refresh their bounds only when placed (see SetPose), not every step.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  // Bodies leave the world before the map frees them, so the Bullet world does not keep pointers
  // to destroyed objects.
  for (auto& [id, b] : bodies) Extract(b);
}

// An unknown id throws, so a setter called with a removed body's id fails loudly. Remove and
// Contains search the map themselves and accept such ids.
BulletBody& PhysicsWorld::Impl::Get(BodyId id) {
  auto it = bodies.find(id);
  if (it == bodies.end()) throw std::out_of_range("physics: no body with id " + std::to_string(id));
  return it->second;
}

const BulletBody& PhysicsWorld::Impl::Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }

// Builds the Bullet shape from the definition with the scale worked in, so a change of scale means
// a rebuild. It can throw on bad mesh data after the old mesh data is already released; SetShape
// recovers by building the old definition again.
void PhysicsWorld::Impl::BuildShape(BulletBody& b) {
  const Vec3 s = b.def.scale;
  b.meshData.reset();
  if (auto* box = std::get_if<BoxShape>(&b.def.shape)) {
    // Bullet takes half extents and they must not be negative: size (2, 1, 1) with scale (-1, 3,
    // 1) gives (1, 1.5, 0.5).
    b.shape = std::make_unique<btBoxShape>(ToBt(glm::abs(box->size * s) * 0.5f));
  } else if (auto* sphere = std::get_if<SphereShape>(&b.def.shape)) {
    // A sphere cannot be stretched, so the largest absolute scale of the three axes decides its
    // radius.
    b.shape = std::make_unique<btSphereShape>(sphere->radius * std::max(MaxAbs(s.x, s.y), std::abs(s.z)));
  } else if (auto* capsule = std::get_if<CapsuleShape>(&b.def.shape)) {
    const float radius = capsule->radius * MaxAbs(s.x, s.z);
    // Height includes both caps, while Bullet wants the part between them. Radius 0.5 and height 1
    // with scale (2, 1, 1) give radius 1, height raised to 2 and a middle part of 0, which is a
    // sphere; without the maximum it would be negative.
    const float height = std::max(capsule->height * std::abs(s.y), 2 * radius);
    b.shape = std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
  } else {
    auto& mesh = std::get<MeshShape>(b.def.shape);
    // Checked before Bullet sees the data, since it reads triangles through raw pointers and would
    // run past the lists.
    if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0)
      throw std::invalid_argument("physics: a mesh shape needs a multiple of three indices, at least three");
    for (uint32_t i : mesh.indices)
      if (i >= mesh.vertices.size()) throw std::invalid_argument("physics: a mesh index is past the vertex list");
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.indices.size() / 3);
    // Bullet reads indices and vertices in place, so the definition's mesh data must outlive the
    // shape and stay unchanged while it is in use.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    b.meshData = std::make_unique<btTriangleIndexVertexArray>();
    b.meshData->addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(b.meshData.get(), true);
    shape->setLocalScaling(ToBt(s));
    b.shape = std::move(shape);
  }
  b.offsetShape.reset();
  if (b.def.center != Vec3(0)) {
    // The body's origin has to stay at the object's position, so an off-centre shape is hung as
    // the single child of a compound. The offset scales too: center (0, 1, 0) at scale 2 sits 2
    // units up. The compound does not own its child; b.shape does.
    b.offsetShape = std::make_unique<btCompoundShape>(false, 1);
    b.offsetShape->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(b.def.center * s)), b.shape.get());
  }
  // There is no body yet when Add calls this; it passes the shape to the constructor instead.
  if (b.body) b.body->setCollisionShape(b.OuterShape());
}

// Derives the Bullet body's flags, mass, sleep state, gravity and axis locks afresh from the
// definition, which is why so many setters end here. A dynamic body keeps its velocity through the
// call; static and kinematic ones have theirs cleared.
void PhysicsWorld::Impl::ApplyKind(BulletBody& b) {
  btRigidBody& body = *b.body;
  const bool isMesh = std::holds_alternative<MeshShape>(b.def.shape);
  if (isMesh && b.def.kind == BodyKind::Dynamic)
    throw std::invalid_argument("physics: a mesh shape cannot be simulated; make it static or kinematic");
  // Clears just the three flags decided here and keeps the rest. setMassProps below changes the
  // static flag as well: a mass of 0 sets it, which is how kinematic bodies come to carry both.
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (b.def.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (b.def.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.def.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);

  if (b.def.kind == BodyKind::Dynamic) {
    // Bullet treats zero mass as immovable, so a dynamic body gets at least 0.0001.
    const float mass = std::max(b.def.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    b.OuterShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.setActivationState(ACTIVE_TAG);
    body.setSleepingThresholds(0.05f, 0.05f);
    // Small thrown objects would pass through thin walls in one step without a swept test.
    btVector3 centre;
    btScalar radius = 0;
    b.OuterShape()->getBoundingSphere(centre, radius);
    // Both values follow the bounding radius: at radius 0.1 the swept test starts once a body
    // moves more than 0.05 in a step, and it sweeps a sphere of radius 0.04.
    body.setCcdMotionThreshold(radius * 0.5f);
    body.setCcdSweptSphereRadius(radius * 0.4f);
  } else {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Kinematic bodies are held awake and static ones parked as asleep. Moving and the contact
    // filter in solveConstraints depend on these states.
    body.forceActivationState(b.def.kind == BodyKind::Kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  }
  body.updateInertiaTensor();
  // Opts out of Bullet's world gravity so that useGravity can differ per body. The price is that a
  // change of world gravity has to be handed to the bodies here, as SetGravity does.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(b.def.useGravity && b.def.kind == BodyKind::Dynamic ? world.getGravity() : btVector3(0, 0, 0));
  const auto& p = b.def.freezePosition;
  const auto& r = b.def.freezeRotation;
  // A factor of 0 cancels motion along a frozen axis; 1 leaves it free.
  body.setLinearFactor(btVector3(p.x ? 0 : 1, p.y ? 0 : 1, p.z ? 0 : 1));
  body.setAngularFactor(btVector3(r.x ? 0 : 1, r.y ? 0 : 1, r.z ? 0 : 1));
}

void PhysicsWorld::Impl::Insert(BulletBody& b) {
  // Does nothing for a disabled body, so the setters can change a body that is out of the world
  // without bringing it back.
  if (b.inWorld || !b.enabled) return;
  world.addRigidBody(b.body.get());
  // addRigidBody resets the gravity of bodies that follow the world; keep ours.
  b.body->setGravity(b.def.useGravity && b.def.kind == BodyKind::Dynamic ? world.getGravity() : btVector3(0, 0, 0));
  b.inWorld = true;
  Relist(b);
}

void PhysicsWorld::Impl::Extract(BulletBody& b) {
  if (!b.inWorld) return;
  world.removeRigidBody(b.body.get());
  b.inWorld = false;
  Relist(b);
}

// Keeps scanned down to bodies in the world that can move or are triggers, so plain static
// geometry costs the per-step loops nothing. The list holds addresses of map entries, so a body
// must be extracted before its entry is erased.
void PhysicsWorld::Impl::Relist(BulletBody& b) {
  const bool wanted = b.inWorld && (b.def.kind != BodyKind::Static || b.def.isTrigger);
  if (wanted == b.listed) return;
  b.listed = wanted;
  if (wanted) {
    scanned.push_back(&b);
  } else {
    std::erase(scanned, &b);
  }
}

// Bullet keeps static and kinematic pairs apart in its broadphase, so triggers ask directly. A
// static trigger can only meet bodies that move, which are few; it tests just those whose bounds
// touch its own, since a walk of the whole broadphase per trigger was a quarter of a level's step.
void PhysicsWorld::Impl::FindTriggerOverlaps() {
  overlaps.clear();
  struct Moving {
    btCollisionObject* object;
    btVector3 lo, hi;
  };
  // Bounds are worked out once per moving body from its current transform and then reused for
  // every static trigger.
  std::vector<Moving> moving;
  for (const BulletBody* b : scanned) {
    if (b->def.kind == BodyKind::Static) continue;
    Moving& m = moving.emplace_back(Moving{b->body.get(), {}, {}});
    m.object->getCollisionShape()->getAabb(m.object->getWorldTransform(), m.lo, m.hi);
  }
  for (const BulletBody* b : scanned) {
    if (!b->def.isTrigger) continue;
    const BodyId id = IdOf(b->body.get());
    OverlapCollector collector(b->body.get());
    if (b->def.kind == BodyKind::Static) {
      btVector3 lo, hi;
      b->body->getCollisionShape()->getAabb(b->body->getWorldTransform(), lo, hi);
      for (const Moving& m : moving)
        if (TestAabbAgainstAabb2(lo, hi, m.lo, m.hi)) world.contactPairTest(b->body.get(), m.object, collector);
    } else {
      // A moving trigger can meet static bodies too, so it is tested against the whole world.
      world.contactTest(b->body.get(), collector);
    }
    for (const btCollisionObject* other : collector.found) {
      const BodyId otherId = IdOf(other);
      const BulletBody& o = bodies.at(otherId);
      if (b->def.kind == BodyKind::Static && o.def.kind == BodyKind::Static) continue;
      // The smaller id goes first, so two overlapping triggers 7 and 3 both report (3, 7) and the
      // duplicate is dropped below. UpdateContacts depends on this order and on the sorting.
      overlaps.emplace_back(std::min(id, otherId), std::max(id, otherId));
    }
  }
  std::sort(overlaps.begin(), overlaps.end());
  overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// The body enters the map and the world only after its shape and kind are accepted. If either step
// throws, an id is used up but nothing is left behind.
BodyId PhysicsWorld::Add(const BodyDef& def) {
  if (def.layer < 0 || def.layer > 31) throw std::invalid_argument("physics: layer must be 0..31");
  const BodyId id = impl_->nextId++;
  BulletBody b;
  b.def = def;
  impl_->BuildShape(b);
  // Mass 0 is a placeholder until ApplyKind sets the real one. There is no motion state, so poses
  // are read from and written to the body directly.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.OuterShape());
  info.m_startWorldTransform = MakeTransform(def.position, def.rotation);
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  b.body = std::make_unique<btRigidBody>(info);
  // Lets the overlap tests get from a Bullet object back to its BodyId.
  b.body->setUserIndex(static_cast<int>(id));
  impl_->ApplyKind(b);
  // Insert must work on the entry in the map, not on the local, because Relist stores its address.
  auto [it, _] = impl_->bodies.emplace(id, std::move(b));
  impl_->Insert(it->second);
  return id;
}

// An unknown id is ignored. Pairs with this body also leave the last overlap result, so it does
// not name a body that no longer exists.
void PhysicsWorld::Remove(BodyId id) {
  auto it = impl_->bodies.find(id);
  if (it == impl_->bodies.end()) return;
  impl_->Extract(it->second);
  impl_->bodies.erase(it);
  std::erase_if(impl_->overlaps, [id](auto& p) { return p.first == id || p.second == id; });
}

bool PhysicsWorld::Contains(BodyId id) const { return impl_->bodies.contains(id); }

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  BulletBody& b = impl_->Get(id);
  if (b.enabled == enabled) return;
  b.enabled = enabled;
  if (enabled) {
    impl_->Insert(b);
  } else {
    impl_->Extract(b);
    std::erase_if(impl_->overlaps, [id](auto& p) { return p.first == id || p.second == id; });
  }
}

bool PhysicsWorld::IsEnabled(BodyId id) const { return impl_->Get(id).enabled; }

// Teleports without changing velocity. The interpolation pose is set too, so that Bullet does not
// carry on from the old one. A dynamic body is woken, and the bounds are refreshed at once because
// updateAabbs passes over static and sleeping bodies.
void PhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
  BulletBody& b = impl_->Get(id);
  const btTransform t = MakeTransform(position, rotation);
  b.body->setWorldTransform(t);
  b.body->setInterpolationWorldTransform(t);
  if (b.def.kind == BodyKind::Dynamic) b.body->activate(true);
  if (b.inWorld) impl_->world.updateSingleAabb(b.body.get());
}

Vec3 PhysicsWorld::Position(BodyId id) const { return FromBt(impl_->Get(id).body->getWorldTransform().getOrigin()); }

Quat PhysicsWorld::Rotation(BodyId id) const {
  return FromBt(impl_->Get(id).body->getWorldTransform().getRotation());
}

void PhysicsWorld::SetScale(BodyId id, Vec3 scale) {
  BulletBody& b = impl_->Get(id);
  if (b.def.scale == scale) return;
  b.def.scale = scale;
  const bool wasIn = b.inWorld;
  // The body is out of the world while its shape is replaced, so Bullet drops the contact pairs it
  // had cached for the old one. ApplyKind then works out inertia and sweep sizes from the new
  // shape.
  impl_->Extract(b);
  impl_->BuildShape(b);
  impl_->ApplyKind(b);
  if (wasIn) impl_->Insert(b);
}

// Either the new shape is in use afterwards, or the old definition is rebuilt, the body returns to
// the world if it was there, and the exception goes on to the caller. Sync catches it and logs it.
void PhysicsWorld::SetShape(BodyId id, Shape shape, Vec3 center) {
  BulletBody& b = impl_->Get(id);
  BodyDef old = b.def;
  b.def.shape = std::move(shape);
  b.def.center = center;
  const bool wasIn = b.inWorld;
  impl_->Extract(b);
  try {
    impl_->BuildShape(b);
    impl_->ApplyKind(b);
  } catch (...) {
    b.def = std::move(old);  // keep the body as it was
    impl_->BuildShape(b);
    impl_->ApplyKind(b);
    if (wasIn) impl_->Insert(b);
    throw;
  }
  if (wasIn) impl_->Insert(b);
}

void PhysicsWorld::SetKind(BodyId id, BodyKind kind) {
  BulletBody& b = impl_->Get(id);
  if (b.def.kind == kind) return;
  b.def.kind = kind;
  // Bullet files bodies by kind when they enter the world, so re-enter.
  const bool wasIn = b.inWorld;
  impl_->Extract(b);
  impl_->ApplyKind(b);
  if (wasIn) impl_->Insert(b);
}

BodyKind PhysicsWorld::Kind(BodyId id) const { return impl_->Get(id).def.kind; }

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  BulletBody& b = impl_->Get(id);
  b.def.useGravity = useGravity;
  impl_->ApplyKind(b);
}

// For a body that is not dynamic the mass is just stored, and takes effect when SetKind makes it
// dynamic.
void PhysicsWorld::SetMass(BodyId id, float mass) {
  BulletBody& b = impl_->Get(id);
  b.def.mass = mass;
  impl_->ApplyKind(b);
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
  BulletBody& b = impl_->Get(id);
  b.def.isTrigger = isTrigger;
  impl_->ApplyKind(b);
  // The body does not re-enter the world here, so the scanned list is updated directly: a static
  // body belongs on it only while it is a trigger.
  impl_->Relist(b);
}

bool PhysicsWorld::IsTrigger(BodyId id) const { return impl_->Get(id).def.isTrigger; }

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  if (layer < 0 || layer > 31) throw std::invalid_argument("physics: layer must be 0..31");
  impl_->Get(id).def.layer = layer;
}

void PhysicsWorld::SetConstraints(BodyId id, AxisLocks freezePosition, AxisLocks freezeRotation) {
  BulletBody& b = impl_->Get(id);
  b.def.freezePosition = freezePosition;
  b.def.freezeRotation = freezeRotation;
  impl_->ApplyKind(b);
}

// Acts through the centre of mass, so it adds no spin. Bullet clears forces after a step, so a
// lasting push has to be added again for each one.
void PhysicsWorld::AddForce(BodyId id, Vec3 force) {
  BulletBody& b = impl_->Get(id);
  if (b.def.kind != BodyKind::Dynamic) return;
  b.body->activate(true);
  b.body->applyCentralForce(ToBt(force));
}

Vec3 PhysicsWorld::Velocity(BodyId id) const { return FromBt(impl_->Get(id).body->getLinearVelocity()); }

void PhysicsWorld::SetVelocity(BodyId id, Vec3 velocity) {
  BulletBody& b = impl_->Get(id);
  if (b.def.kind != BodyKind::Dynamic) return;
  b.body->activate(true);
  b.body->setLinearVelocity(ToBt(velocity));
}

bool PhysicsWorld::IsAwake(BodyId id) const { return impl_->Get(id).body->getActivationState() != ISLAND_SLEEPING; }

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const { return FromBt(impl_->Get(id).body->getAngularVelocity()); }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  impl_->world.setGravity(ToBt(gravity));
  // Bodies ignore Bullet's world gravity, so they get the new value one by one; this also wakes
  // sleeping dynamic bodies.
  for (auto& [id, b] : impl_->bodies) impl_->ApplyKind(b);
}

Vec3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::Step(float dtSeconds) {
  // Asks for at most one substep as long as dtSeconds itself, so the caller's step is not split
  // up. A step of zero or less is skipped.
  if (dtSeconds > 0) impl_->world.stepSimulation(dtSeconds, 1, dtSeconds);
}

// The returned list belongs to the world: the next call refills it, and Remove or disabling a body
// erases from it, so finish reading before changing bodies.
const std::vector<std::pair<BodyId, BodyId>>& PhysicsWorld::FindTriggerOverlaps() {
  impl_->FindTriggerOverlaps();
  return impl_->overlaps;
}

}  // namespace hh
