#include "engine/ui/button.h"

namespace hh {

void Button::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!virtualButton.empty() && !holdingVirtual_) {
    holdingVirtual_ = true;
    Input::PressButton(virtualButton);
  }
}

void Button::OnPointerUp(const PointerEvent& e) {
  Selectable::OnPointerUp(e);
  if (holdingVirtual_ && !IsPressed()) {
    holdingVirtual_ = false;
    Input::ReleaseButton(virtualButton);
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
    Input::ReleaseButton(virtualButton);
  }
}

}  // namespace hh
