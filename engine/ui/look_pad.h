// LookPad: the area (normally the right half of the controls) where dragging turns the view. The
// first finger that lands on it owns it until it lifts; its drag goes to Input's look drag in
// reference units, which the first-person player turns into degrees.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_target.h"

namespace hh {

class LookPad : public Component, public PointerTarget {
 public:
  template <class V>
  void Fields(V&) {}

  bool IsHeld() const { return finger_ >= 0; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override { finger_ = -1; }

 private:
  int finger_ = -1;
  float scale_ = 1;  // screen pixels per reference unit
};

}  // namespace hh
