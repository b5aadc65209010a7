#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"

namespace hh {

void Selectable::OnPointerDown(const PointerEvent& e) { pressedBy_ = e.id; }

void Selectable::OnPointerUp(const PointerEvent& e) {
  if (e.id == pressedBy_) pressedBy_ = -1;
}

// The look is settled after the frame's steps, so a change of `interactable` shows the same frame.
void Selectable::OnLateUpdate() {
  Graphic* graphic = targetGraphic ? targetGraphic.Get() : gameObject().GetComponent<Graphic>();
  if (!graphic) return;
  graphic->SetTint(!interactable ? disabledColor : IsPressed() ? pressedColor : normalColor);
}

void Selectable::OnDisable() { pressedBy_ = -1; }

}  // namespace hh
