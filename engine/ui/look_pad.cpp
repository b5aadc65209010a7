/*
 * Follows one finger at a time and sends its drags to the input as look movement in reference
 * units.
 */
#include "engine/ui/look_pad.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_service.h"

namespace hh {

void LookPad::OnPointerDown(const PointerEvent& e) {
  if (IsHeld()) return;
  auto node = runtime().ui().NodeOf(gameObject());
  // A zero scale is refused because OnDrag divides by it.
  if (!node || node->scale <= 0) return;
  finger_ = e.id;
  scale_ = node->scale;
}

void LookPad::OnDrag(const PointerEvent& e) {
  if (e.id == finger_) runtime().input().AddLookDrag(e.delta / scale_);
}

void LookPad::OnPointerUp(const PointerEvent& e) {
  if (e.id == finger_) finger_ = -1;
}

}  // namespace hh
