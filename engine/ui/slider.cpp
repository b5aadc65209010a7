/*
 * Turns a pointer's place along the track into a value, and the value into anchors of the fill and
 * the handle. Presses and drags both end in SetValue, which settles, shows and then notifies;
 * start-up takes the quiet path.
 */
#include "engine/ui/slider.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_service.h"

#include <algorithm>
#include <cmath>

namespace hh {

float Slider::Settle(float value) const {
  // std::clamp needs ordered bounds, and minValue may be the larger one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
  float settled = Settle(value);
  bool changed = settled != value_;
  value_ = settled;
  ShowValue();
  // Runs last, so a handler that reads Value() gets the new one.
  if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Settle(value);
  ShowValue();
}

void Slider::OnStart() { SetValueWithoutNotify(value_); }

void Slider::ShowValue() {
  float n = NormalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = n;
  }
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = n;
}

// The track is the handle's parent when there is a handle (its ends are where the handle stops),
// else the slider itself.
void Slider::SetFromPointer(Vec2 screenPosition) {
  GameObject* track = &gameObject();
  if (handleRect && handleRect->transform().Parent()) track = &handleRect->transform().Parent()->gameObject();
  auto rect = runtime().ui().ScreenRect(*track);
  if (!rect || rect->w <= 0) return;
  // A press at 250 on a track from 100, 200 wide, gives 0.75: over 0..10 that is 7.5, or 8 with
  // wholeNumbers.
  float t = std::clamp((screenPosition.x - rect->x) / rect->w, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }

}  // namespace hh
