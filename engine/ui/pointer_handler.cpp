#include "engine/ui/pointer_handler.h"

namespace hh {

void PointerHandler::OnPointerDown(const PointerEvent& e) {
  if (IsHeld()) return;  // one finger holds it at a time
  heldBy_ = e.id;
  onDown.Invoke();
}

void PointerHandler::OnPointerUp(const PointerEvent& e) {
  if (e.id != heldBy_) return;
  heldBy_ = -1;
  onUp.Invoke();
}

}  // namespace hh
