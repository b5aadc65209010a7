/*
 * Ties a collider's enable, disable and destroy events to the physics service, and numbers each
 * mesh replacement.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace hh {

Rigidbody* Collider::AttachedRigidbody() const { return gameObject().GetComponent<Rigidbody>(); }

void Collider::OnEnable() { runtime().physics().Register(*this); }
void Collider::OnDisable() { runtime().physics().Unregister(*this); }
void Collider::OnDestroy() { runtime().physics().Remove(*this); }

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  mesh_.vertices = std::move(vertices);
  mesh_.indices = std::move(indices);
  // ShapeKey returns this number, so even a mesh of the same size reads as changed.
  ++version_;
}

}  // namespace hh
