/*
 * Keeps a runtime's colliders, rigid bodies and character controllers matched with a PhysicsWorld
 * and reports trigger contacts back to components. A collider remembers the values last pushed to
 * the world in its applied fields, and Sync sends just the differences. Register creates or
 * re-enables a body, finds its driving rigid body and syncs it; Unregister disables the body and
 * Remove forgets it. Step runs in a fixed order: sync inputs, let controllers fall, simulate,
 * write dynamic poses back to transforms, then compare trigger overlaps with the previous step's.
 * Callbacks may re-enter these methods, so contacts are delivered from copied lists.
 */
#include "engine/physics/physics.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <unordered_map>

namespace hh {
namespace {

struct Contact {
  BodyId a, b;  // a < b
  // References instead of raw pointers, because a contact is kept between steps and a collider may
  // be gone by the time its exit is due.
  Ref<Collider> colliderA, colliderB;
  auto Key() const { return std::make_pair(a, b); }
};

enum class ContactEvent { Enter, Stay, Exit };

}  // namespace

struct PhysicsService::State {
  PhysicsWorld world;
  // Enabled colliders that may move or change: synced with their transforms and fields on every
  // step and before every ray cast. Enabled static ones are in the world but not here.
  std::vector<Collider*> stepped;
  std::vector<CharacterController*> controllers;  // the enabled ones, also in stepped
  // Holds disabled bodies too: an entry is made when Register first adds the body and goes in
  // Remove, so a body id coming out of the world can be looked up here.
  std::unordered_map<BodyId, Collider*> byBody;
  std::vector<Contact> touching;  // sorted by Key
};

PhysicsService::PhysicsService(const Layers& layers) : layers_(layers), state_(std::make_unique<State>()) {}
PhysicsService::~PhysicsService() = default;

// Contacts of a scene that is going away end silently; nothing there should react any more.
void PhysicsService::SceneUnloaded() { state_->touching.clear(); }

namespace {

using State = PhysicsService::State;

AxisLocks Locks(Freeze f, Freeze x, Freeze y, Freeze z) { return {Has(f, x), Has(f, y), Has(f, z)}; }

// Bitwise sameness for the change checks that every collider goes through on every step: a few
// word compares instead of one float compare at a time (a NaN that stays a NaN counts as unchanged).
template <class T>
bool Same(const T& a, const T& b) {
  // memcmp also compares padding bytes, so a type must have none, or be a vector-like type of
  // floats. Zero and minus zero differ bitwise, which costs no more than a needless push.
  static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<typename T::value_type>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// The components' world-side state is private to them and to this file.
struct PhysicsInternals {
// The order of the tests matters: a controller is kinematic even with a rigid body beside it, and
// a collider without a body is static. Of the colliders attached to a body, the one with driver_
// set is simulated, and then just while isKinematic is off.
static BodyKind KindFor(const Collider& c) {
  if (c.isController_) return BodyKind::Kinematic;
  if (c.attached_ == nullptr) return BodyKind::Static;
  // Colliders a body does not simulate ride along with it.
  return c.driver_ && !c.driver_->isKinematic ? BodyKind::Dynamic : BodyKind::Kinematic;
}

// Brings the world's copy of a collider up to date with its transform and, unless posesOnly, its fields.
static void Sync(State& s, Collider& c, bool posesOnly) {
  Transform& t = c.transform();
  if (!posesOnly) {
    const auto key = c.ShapeKey();
    if (!Same(key, c.appliedShape_) || !Same(c.center, c.appliedCenter_)) {
      try {
        s.world.SetShape(c.body_, c.LocalShape(), c.center);
      } catch (const std::exception& e) {
        Log::Error("Collider on '" + c.gameObject().Name() + "' keeps its old shape: " + e.what());
      }
      // Recorded after a failure as well, so a bad shape is tried and logged once and not on every
      // step; the next change of shape or center tries again.
      c.appliedShape_ = key;
      c.appliedCenter_ = c.center;
    }
    if (const Vec3 scale = t.LossyScale(); !Same(scale, c.appliedScale_)) {
      s.world.SetScale(c.body_, scale);
      c.appliedScale_ = scale;
    }
    if (c.gameObject().Layer() != c.appliedLayer_) {
      c.appliedLayer_ = c.gameObject().Layer();
      s.world.SetLayer(c.body_, c.appliedLayer_);
    }
    if (c.isTrigger != c.appliedTrigger_) {
      c.appliedTrigger_ = c.isTrigger;
      s.world.SetTrigger(c.body_, c.isTrigger);
    }
    if (const BodyKind kind = PhysicsInternals::KindFor(c); kind != c.appliedKind_) {
      c.appliedKind_ = kind;
      s.world.SetKind(c.body_, kind);
    }
    // These applied values live on the rigid body, not on the collider, so RigidbodyChanged must
    // spoil them when another collider becomes the driver.
    if (Rigidbody* rb = c.driver_) {
      if (rb->mass != rb->appliedMass_) s.world.SetMass(c.body_, rb->appliedMass_ = rb->mass);
      if (rb->useGravity != rb->appliedGravity_) s.world.SetUseGravity(c.body_, rb->appliedGravity_ = rb->useGravity);
      if (rb->constraints != rb->appliedConstraints_) {
        const Freeze f = rb->appliedConstraints_ = rb->constraints;
        s.world.SetConstraints(c.body_, Locks(f, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ),
                               Locks(f, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ));
      }
    }
  }
  const Vec3 position = t.Position();
  const Quat rotation = t.Rotation();
  // The check is more than a saving: SetPose wakes a dynamic body, so pushing an unchanged pose on
  // every step would keep resting bodies from sleeping.
  if (!Same(position, c.appliedPosition_) || !Same(rotation, c.appliedRotation_)) {
    s.world.SetPose(c.body_, position, rotation);
    c.appliedPosition_ = position;
    c.appliedRotation_ = rotation;
  }
}

// An enabled collider is on the per-step list; a static one leaves it after the first step has
// taken its pose and fields, unless a body or a controller moves it.
static bool Settles(const Collider& c) { return c.isStatic && !c.attached_ && !c.isController_; }

// Reads the world's enabled flag, so call it after SetEnabled. The stepped_ flag prevents double
// entries. A static collider that has settled has the flag off while its body is enabled, so
// calling this again, as RigidbodyChanged does, puts it back on the list for one more sync.
static void UpdateStepping(State& s, Collider& c) {
  const bool wanted = s.world.IsEnabled(c.body_);
  if (wanted == c.stepped_) return;
  c.stepped_ = wanted;
  auto* controller = c.isController_ ? static_cast<CharacterController*>(&c) : nullptr;
  if (wanted) {
    s.stepped.push_back(&c);
    if (controller) s.controllers.push_back(controller);
  } else {
    std::erase(s.stepped, &c);
    if (controller) std::erase(s.controllers, controller);
  }
}

// Clears stepped_ along with the list entry so that UpdateStepping can add the collider again. The
// controllers list needs no change, since Settles rejects controllers.
static void DropSettled(State& s) {
  std::erase_if(s.stepped, [](Collider* c) {
    if (!Settles(*c)) return false;
    c->stepped_ = false;
    return true;
  });
}

// Fills the applied fields while building the definition, so the Sync that follows in Register
// finds little left to push besides the kind and the driver's settings.
static BodyDef DefFor(Collider& c) {
  Transform& t = c.transform();
  BodyDef def;
  def.shape = c.LocalShape();
  def.center = c.center;
  def.position = c.appliedPosition_ = t.Position();
  def.rotation = c.appliedRotation_ = t.Rotation();
  def.scale = c.appliedScale_ = t.LossyScale();
  def.isTrigger = c.appliedTrigger_ = c.isTrigger;
  def.layer = c.appliedLayer_ = c.gameObject().Layer();
  def.kind = c.appliedKind_ = BodyKind::Static;  // Sync settles the kind once the driver is known
  def.useGravity = false;
  c.appliedShape_ = c.ShapeKey();
  c.appliedCenter_ = c.center;
  return def;
}

};

namespace {

void Deliver(ContactEvent event, Collider& self, Collider& other) {
  GameObject& object = self.gameObject();
  if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return;
  // A callback may add, remove or destroy components, so the walk uses a snapshot of references
  // and checks each one again just before calling it. Components added meanwhile wait for a later
  // event.
  std::vector<Ref<Component>> targets;
  for (auto& c : object.Components()) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled() || !other.IsAlive()) continue;
    switch (event) {
      case ContactEvent::Enter: c->OnTriggerEnter(other); break;
      case ContactEvent::Stay: c->OnTriggerStay(other); break;
      case ContactEvent::Exit: c->OnTriggerExit(other); break;
    }
  }
}

void DeliverBoth(ContactEvent event, const Contact& contact) {
  Collider* a = contact.colliderA.Get();
  Collider* b = contact.colliderB.Get();
  if (!a || !b) return;
  Deliver(event, *a, *b);
  if (contact.colliderB) Deliver(event, *b, *a);
}

// An earlier callback in the same round may have disabled a collider or unloaded the scene, which
// takes contacts out of touching. The binary search relies on that list being sorted by Key.
bool StillTouching(const State& s, const Contact& contact) {
  auto& t = s.touching;
  return std::binary_search(t.begin(), t.end(), contact, [](auto& x, auto& y) { return x.Key() < y.Key(); });
}

// Walks the old and new contact lists side by side; both are sorted by Key because
// FindTriggerOverlaps returns sorted, unique pairs. With old (1,2), (1,5) and new (1,2), (3,4),
// the pair (1,2) stays, (1,5) exits and (3,4) enters.
void UpdateContacts(State& s) {
  std::vector<Contact> now;
  for (auto [a, b] : s.world.FindTriggerOverlaps()) {
    Collider* ca = s.byBody.at(a);
    Collider* cb = s.byBody.at(b);
    // A pair with an object awaiting destruction counts as apart, so if it touched before, it
    // comes out below as an exit for the other side.
    if (ca->gameObject().IsPendingDestroy() || cb->gameObject().IsPendingDestroy()) continue;
    now.push_back({a, b, ca, cb});
  }
  std::vector<Contact> exits, enters, stays;
  auto& old = s.touching;
  size_t i = 0, j = 0;
  while (i < old.size() || j < now.size()) {
    if (j == now.size() || (i < old.size() && old[i].Key() < now[j].Key())) {
      exits.push_back(old[i++]);
    } else if (i == old.size() || now[j].Key() < old[i].Key()) {
      enters.push_back(now[j++]);
    } else {
      stays.push_back(now[j++]);
      ++i;
    }
  }
  // Must be in place before the first callback: an Unregister made from a callback then edits the
  // current list, and StillTouching sees the result.
  s.touching = std::move(now);
  // Exits first, so that a contact that moved from one volume to another ends up offered.
  for (const Contact& c : exits) DeliverBoth(ContactEvent::Exit, c);
  for (const Contact& c : enters)
    if (StillTouching(s, c)) DeliverBoth(ContactEvent::Enter, c);
  for (const Contact& c : stays)
    if (StillTouching(s, c)) DeliverBoth(ContactEvent::Stay, c);
}

}  // namespace

// Clears one bit of the full mask; if the name belongs to layer 2, the bit with value 4 goes. A
// negative index means no such layer, and shifting by it would be undefined, so the full mask is
// returned.
uint32_t PhysicsService::DefaultRaycastLayers() const {
  const int ignored = layers_.NameToLayer("Ignore Raycast");
  return ignored < 0 ? Layers::kAll : Layers::kAll & ~(1u << ignored);
}

std::optional<RaycastHit> PhysicsService::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                           TriggerQuery triggers) {
  State& s = *state_;
  // Pushes moves and field changes made since the last step, so the ray meets colliders where
  // their transforms are now. Nothing is simulated here.
  for (Collider* c : s.stepped) PhysicsInternals::Sync(s, *c, false);
  auto hit = s.world.Raycast(origin, direction, maxDistance, layerMask, triggers);
  if (!hit) return std::nullopt;
  Collider* collider = s.byBody.at(hit->body);
  return RaycastHit{collider, &collider->gameObject(), hit->point, hit->normal, hit->distance};
}

void PhysicsService::SetGravity(Vec3 gravity) { state_->world.SetGravity(gravity); }
Vec3 PhysicsService::Gravity() const { return state_->world.Gravity(); }
PhysicsWorld& PhysicsService::World() { return state_->world; }

void PhysicsService::Step(float dt) {
  State& s = *state_;
  if (s.byBody.empty()) return;
  auto stepped = s.stepped;  // a lifecycle step below may change the list
  bool settled = false;
  for (Collider* c : stepped) {
    PhysicsInternals::Sync(s, *c, false);
    settled = settled || PhysicsInternals::Settles(*c);
    if (Rigidbody* rb = c->driver_) {
      // A pending force is spent or dropped within this step: one queued while the body is not
      // dynamic is not saved up for later.
      if (c->appliedKind_ == BodyKind::Dynamic && rb->pendingForce_ != Vec3(0)) s.world.AddForce(c->body_, rb->pendingForce_);
      rb->pendingForce_ = Vec3(0);
    }
  }
  // Waits until the loop is over, so static colliders have had their pose and fields synced before
  // they leave the list.
  if (settled) PhysicsInternals::DropSettled(s);
  const float gravity = s.world.Gravity().y;
  for (CharacterController* cc : std::vector(s.controllers)) {
    if (!cc->useGravity || cc->body_ == kNoBody) continue;
    // Speed changes first and the move uses the new speed. From rest, with gravity -9.81 and a dt
    // of 0.02, fallSpeed_ becomes -0.1962 and the controller is moved by -0.003924.
    cc->fallSpeed_ += gravity * dt;
    const CharacterMoveResult r = MoveController(*cc, {0, cc->fallSpeed_ * dt, 0});
    // Ground cancels a downward speed and a ceiling an upward one. Without the reset, fallSpeed_
    // would keep growing while standing and the next ledge would be left at full speed.
    if ((r.grounded && cc->fallSpeed_ < 0) || (r.hitAbove && cc->fallSpeed_ > 0)) cc->fallSpeed_ = 0;
  }
  s.world.Step(dt);
  for (Collider* c : s.stepped) {
    if (c->appliedKind_ != BodyKind::Dynamic) continue;
    Transform& t = c->transform();
    // The pose is stored as applied too, so the next Sync does not take the simulation's own
    // result for a move made by game code.
    t.SetPosition(c->appliedPosition_ = s.world.Position(c->body_));
    t.SetRotation(c->appliedRotation_ = s.world.Rotation(c->body_));
  }
  // Colliders riding on a simulated body follow it before contacts are found.
  for (Collider* c : s.stepped)
    if (c->appliedKind_ == BodyKind::Kinematic && c->driver_ == nullptr) PhysicsInternals::Sync(s, *c, true);
  UpdateContacts(s);
}

// If the world refuses the shape, body_ stays kNoBody and the other methods treat the collider as
// absent. Otherwise the driver is found first, because KindFor depends on it, and the list is
// updated last. A body that was disabled catches up here with changes made meanwhile.
void PhysicsService::Register(Collider& c) {
  State& s = *state_;
  if (c.body_ == kNoBody) {
    try {
      c.body_ = s.world.Add(PhysicsInternals::DefFor(c));
    } catch (const std::exception& e) {
      Log::Error("Collider on '" + c.gameObject().Name() + "' is left out of physics: " + e.what());
      return;
    }
    s.byBody[c.body_] = &c;
    hasBodies_ = true;
  } else {
    s.world.SetEnabled(c.body_, true);
  }
  RigidbodyChanged(c.gameObject());
  PhysicsInternals::Sync(s, c, false);
  PhysicsInternals::UpdateStepping(s, c);
}

void PhysicsService::Unregister(Collider& c) {
  State& s = *state_;
  if (c.body_ == kNoBody) return;
  s.world.SetEnabled(c.body_, false);
  PhysicsInternals::UpdateStepping(s, c);
  // The contacts leave touching before any exit is delivered, so a callback that unregisters the
  // same collider again does not find them and send a second exit.
  std::vector<Contact> ended;
  std::erase_if(s.touching, [&](const Contact& t) {
    if (t.a != c.body_ && t.b != c.body_) return false;
    ended.push_back(t);
    return true;
  });
  for (const Contact& t : ended) DeliverBoth(ContactEvent::Exit, t);
  if (!c.gameObject().IsPendingDestroy()) RigidbodyChanged(c.gameObject());
}

// Unregister has to come first: it needs the body id to disable the body and to find the contacts
// whose exits are due.
void PhysicsService::Remove(Collider& c) {
  State& s = *state_;
  if (c.body_ == kNoBody) return;
  Unregister(c);
  s.byBody.erase(c.body_);
  hasBodies_ = !s.byBody.empty();
  s.world.Remove(c.body_);
  c.body_ = kNoBody;
}

// Works out again which rigid body the object's colliders belong to. All of them get attached_,
// but just the one returned by Driven gets driver_; a rigid body that is not simulating counts as
// none.
void PhysicsService::RigidbodyChanged(GameObject& object) {
  State& s = *state_;
  Rigidbody* rb = object.GetComponent<Rigidbody>();
  if (rb && !rb->simulating_) rb = nullptr;
  Collider* driven = rb ? rb->Driven() : nullptr;
  for (Collider* c : object.GetComponents<Collider>()) {
    Rigidbody* before = c->driver_;
    c->driver_ = c == driven ? rb : nullptr;
    c->attached_ = rb;
    if (c->driver_ && c->driver_ != before) rb->appliedMass_ = -1;  // push every setting again
    if (c->driver_ && c->driver_ != before) rb->appliedGravity_ = !rb->useGravity;
    // Flips the six low bits so the stored value cannot equal the current one: constraints of 5
    // are stored as 58, and Sync sees a change.
    if (c->driver_ && c->driver_ != before) rb->appliedConstraints_ = Freeze(~uint8_t(rb->constraints) & 63);
    if (c->body_ != kNoBody && c->IsActiveAndEnabled()) PhysicsInternals::Sync(s, *c, false);
    if (c->body_ != kNoBody) PhysicsInternals::UpdateStepping(s, *c);
  }
}

Vec3 PhysicsService::BodyVelocity(const Rigidbody& body) const {
  const Collider* c = body.Driven();
  return c && c->body_ != kNoBody ? state_->world.Velocity(c->body_) : Vec3(0);
}

void PhysicsService::SetBodyVelocity(const Rigidbody& body, Vec3 velocity) {
  const Collider* c = body.Driven();
  if (c && c->body_ != kNoBody) state_->world.SetVelocity(c->body_, velocity);
}

// Syncs first so the sweep starts from the current transform and shape. Without a body, or while
// inactive, it moves nothing and returns a default result.
CharacterMoveResult PhysicsService::MoveController(CharacterController& c, Vec3 displacement) {
  State& s = *state_;
  if (c.body_ == kNoBody || !c.IsActiveAndEnabled()) return {};
  PhysicsInternals::Sync(s, c, false);
  const CharacterSettings settings{.stepOffset = c.stepOffset, .slopeLimitDegrees = c.slopeLimit,
                                   .skinWidth = c.skinWidth};
  const CharacterMoveResult r = s.world.MoveCharacter(c.body_, displacement, settings);
  c.transform().SetPosition(r.position);
  // Read back from the transform rather than taken from the result, so that the bitwise compare in
  // the next Sync finds the same value. The world then gets exactly that position.
  c.appliedPosition_ = c.transform().Position();
  s.world.SetPose(c.body_, c.appliedPosition_, c.appliedRotation_);
  c.grounded_ = r.grounded;
  return r;
}

}  // namespace hh
