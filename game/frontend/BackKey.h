// BackKey: what the phone's back key (Escape on a desktop) does on a screen. The scene lists the
// controls that answer it, the most specific first (a panel's close before the screen's own back or
// pause); a press of the key clicks the first of them that is shown and pressable, as a tap would.
// A screen without one (the loading scenes) ignores the key, and so does any screen while a
// full-screen ad covers it. Depends on engine/core, engine/input, engine/ui, sdk/api (the ad screen).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

#include <vector>

class BackKey : public hh::Component {
 public:
  std::vector<hh::Ref<hh::Button>> controls;

  template <class V>
  void Fields(V& v) {
    v("controls", controls);
  }

  void OnUpdate() override;

  // The control a press would click now, or null.
  hh::Button* Target() const;
};
