// PointerHandler: runs onDown when a pointer goes down on its object and onUp when that pointer
// lifts, wherever it lifts: the scene-data way to build hold controls.
#pragma once

#include "engine/core/component.h"
#include "engine/scene/event_list.h"
#include "engine/ui/pointer_target.h"

namespace hh {

class PointerHandler : public Component, public PointerTarget {
 public:
  template <class V>
  void Fields(V& v) {
    v("onDown", onDown);
    v("onUp", onUp);
  }

  EventList onDown;
  EventList onUp;

  bool IsHeld() const { return heldBy_ >= 0; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override { heldBy_ = -1; }

 private:
  int heldBy_ = -1;
};

}  // namespace hh
