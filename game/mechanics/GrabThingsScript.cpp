#include "game/mechanics/GrabThingsScript.h"

#include "engine/physics/collider.h"

bool GrabThingsScript::CarriedByPlayer(const hh::GameObject& object) {
  for (const hh::Transform* t = object.transform().Parent(); t; t = t->Parent())
    if (t->gameObject().CompareTag("Player")) return true;
  return false;
}

// Runs before the physics step's contacts, so the player's own stay in the step after a grab
// already sees the flag down and does not offer the carried item again.
void GrabThingsScript::OnFixedUpdate() {
  if (GrabMe && CarriedByPlayer(gameObject())) GrabMe = false;
}

void GrabThingsScript::OnTriggerStay(hh::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || check || CarriedByPlayer(gameObject())) return;
  GrabMe = true;
  check = true;
}

void GrabThingsScript::OnTriggerExit(hh::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !check) return;
  GrabMe = false;
  check = false;
}
