// Joystick: the on-screen move stick. Its object's rectangle is the area that takes the thumb (the
// left half of the controls); the stick's base appears under the thumb where it lands, the knob
// follows within `radius`, and the vector (x right, y forward, length at most 1, zero inside the
// dead zone) goes to Input's move axis each frame. Each joystick follows one finger of its own.
// UiService::HoldJoysticks drives every joystick from code (the script's "move" step).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"

#include <vector>

namespace hh {

class Joystick : public Component, public PointerTarget {
 public:
  template <class V>
  void Fields(V& v) {
    v("base", base);
    v("knob", knob);
    v("radius", radius);
    v("deadZone", deadZone);
    v("floating", floating);
  }

  Ref<RectTransform> base;  // in this object's space, centred anchors
  Ref<RectTransform> knob;  // a child of base, centred anchors
  float radius = 110;       // reference units the knob travels
  float deadZone = 0.15f;   // fraction of radius that counts as no push
  bool floating = true;     // the base jumps to where the thumb lands

  Vec2 Value() const { return value_; }
  bool IsHeld() const { return finger_ >= 0; }
  // Sends this frame's vector to Input; the UI calls it once the frame's pointers are routed.
  void Publish();
  // Publish for every enabled one of `sticks`, in the order they were enabled.
  static void PublishAll(std::vector<Ref<Joystick>>& sticks);

  void OnEnable() override;
  void OnStart() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  void Track(Vec2 screenPosition);
  void ShowKnob(Vec2 stick);
  void Release();

  int finger_ = -1;
  Vec2 centre_{0, 0};  // screen pixels
  float scale_ = 1;    // screen pixels per reference unit
  Vec2 rawStick_{0, 0};
  Vec2 value_{0, 0};
  Vec2 baseRest_{0, 0};
};

}  // namespace hh
