// Selectable: the shared part of the UI's controls (Button, Slider, InputField): whether it takes
// input (interactable), and its looks, as tints of its target graphic for normal, pressed and
// disabled. A control that is not interactable swallows taps without acting on them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_target.h"

namespace hh {

class Selectable : public Component, public PointerTarget {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the Graphic on this object
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  bool IsPressed() const { return pressedBy_ >= 0; }

  bool AcceptsPointer() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnLateUpdate() override;
  void OnDisable() override;

 protected:
  template <class V>
  void SelectableFields(V& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
  }

 private:
  int pressedBy_ = -1;  // the pointer holding this control down
};

}  // namespace hh
