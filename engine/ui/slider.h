// Slider: a value between minValue and maxValue, set by pressing or dragging along the slider
// (left is min), shown by stretching fillRect and moving handleRect. Every change of value runs
// onValueChanged with the new value; SetValueWithoutNotify does not.
#pragma once

#include "engine/scene/event_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace hh {

class Slider : public Selectable {
 public:
  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", value_);
    v("onValueChanged", onValueChanged);
  }

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  EventList onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;

  // Shown from creation on, so a frame drawn before the first-frame steps (a held start) shows it.
  void OnCreate() override { SetValueWithoutNotify(value_); }
  void OnStart() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  float Settle(float value) const;
  void ShowValue();
  void SetFromPointer(Vec2 screenPosition);

  float value_ = 0;
};

}  // namespace hh
