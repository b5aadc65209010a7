/*
 * Adds click listeners and a held virtual button to Selectable's pointer handling. holdingVirtual_
 * pairs each press with one release, so virtualButton must keep its name in between.
 */
#include "engine/ui/button.h"

#include "engine/core/runtime.h"

namespace hh {

void Button::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!virtualButton.empty() && !holdingVirtual_) {
    holdingVirtual_ = true;
    runtime().input().PressButton(virtualButton);
  }
}

void Button::OnPointerUp(const PointerEvent& e) {
  Selectable::OnPointerUp(e);
  // Asked after the base has handled the up, so a press it still reports keeps the button held.
  if (holdingVirtual_ && !IsPressed()) {
    holdingVirtual_ = false;
    runtime().input().ReleaseButton(virtualButton);
  }
}

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) onClick.Invoke();
}

// A button hidden while held lets go of its virtual button.
void Button::OnDisable() {
  Selectable::OnDisable();
  if (holdingVirtual_) {
    holdingVirtual_ = false;
    runtime().input().ReleaseButton(virtualButton);
  }
}

}  // namespace hh
