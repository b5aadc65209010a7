// PointerTarget: what a component implements to take pointer input from the UI (buttons, sliders,
// hold controls, the joystick, game components such as a long-press control). The router gives a
// pointer's down to the topmost UI object under it, or the nearest parent that takes pointers, and
// the same target then gets that pointer's drags, its up, and a click when the up is over it too.
#pragma once

#include "engine/input/input.h"

namespace hh {

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // False while the control does not take input (not interactable); taps on it then do nothing and
  // do not reach what lies beneath.
  virtual bool AcceptsPointer() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace hh
