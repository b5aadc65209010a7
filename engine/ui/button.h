// Button: a control that runs its onClick listeners when a pointer goes down and up on it. With a
// virtualButton name it also holds that virtual button of the input while pressed, so game code can ask
// runtime().input().GetButtonDown("Photo") without knowing the control.
#pragma once

#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

#include <string>

namespace hh {

class Button : public Selectable {
 public:
  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("onClick", onClick);
    v("virtualButton", virtualButton);
  }

  EventList onClick;
  std::string virtualButton;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  bool holdingVirtual_ = false;
};

}  // namespace hh
