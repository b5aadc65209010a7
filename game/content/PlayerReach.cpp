/*
 * Entering brings up `shows` and whatever was held back; leaving hides both. While the player is
 * outside, each late update hides any `keepsBack` control that has become active and marks it in
 * asked_, which is how the next entry knows what to restore.
 */
#include "game/content/PlayerReach.h"

#include "engine/physics/collider.h"

void PlayerReach::OnTriggerEnter(hh::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  inside_ = true;
  for (const hh::Ref<hh::GameObject>& control : shows)
    if (control) control->SetActive(true);
  // The player may enter before HoldBack has ever run, when asked_ is still empty.
  asked_.resize(keepsBack.size());
  for (size_t i = 0; i < keepsBack.size(); ++i)
    if (asked_[i] && keepsBack[i]) keepsBack[i]->SetActive(true);
  asked_.assign(keepsBack.size(), false);
}

void PlayerReach::OnTriggerExit(hh::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  inside_ = false;
  for (const hh::Ref<hh::GameObject>& control : shows)
    if (control) control->SetActive(false);
  HoldBack();
}

void PlayerReach::OnLateUpdate() {
  if (!inside_) HoldBack();
}

void PlayerReach::HoldBack() {
  asked_.resize(keepsBack.size());
  for (size_t i = 0; i < keepsBack.size(); ++i) {
    if (!keepsBack[i] || !keepsBack[i]->ActiveSelf()) continue;
    asked_[i] = true;
    keepsBack[i]->SetActive(false);
  }
}
