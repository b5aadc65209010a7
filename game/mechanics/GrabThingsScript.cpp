#include "game/mechanics/GrabThingsScript.h"

#include "engine/physics/collider.h"
#include "engine/scene/registry.h"

HH_COMPONENT(GrabThingsScript)

void GrabThingsScript::OnTriggerStay(hh::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || check) return;
  GrabMe = true;
  check = true;
}

void GrabThingsScript::OnTriggerExit(hh::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !check) return;
  GrabMe = false;
  check = false;
}
