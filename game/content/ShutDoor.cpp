#include "game/content/ShutDoor.h"

#include "engine/physics/collider.h"

namespace {

// A shut leaf's hinge stands at no turn at all (the doors' closed rotation).
bool Open(const hh::Transform& hinge) {
  return hh::AngleBetween(hinge.localRotation, hh::Quat(1, 0, 0, 0)) > ShutDoor::kOpenAbove;
}

}  // namespace

void ShutDoor::OnStart() { OnFixedUpdate(); }

void ShutDoor::OnFixedUpdate() {
  bool shut = false;
  for (const hh::Ref<hh::GameObject>& leaf : leaves)
    if (leaf && !Open(leaf->transform())) shut = true;
  for (hh::Collider* c : gameObject().GetComponents<hh::Collider>())
    if (c->Enabled() != shut) c->SetEnabled(shut);
}
