// ShrinkToFit: scales its UI object down, keeping its shape, until its designed size fits inside its
// parent's rectangle; it never grows it. A block laid out once for the widest screen then still fits
// a narrow column, as on a 4:3 tablet beside a banner. It owns the object's scale: do not tween it.
// The fit is worked out again only when the screen's size changes (a layout pass walks every canvas).
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hh {

class ShrinkToFit : public Component {
 public:
  template <class V>
  void Fields(V&) {}

  void OnStart() override { Fit(); }
  void OnEnable() override { fittedFor_ = {}; }
  void OnLateUpdate() override;

  // The scale that fits now: at most 1.
  float FitScale() const;

 private:
  void Fit();
  Vec2 fittedFor_{};  // the screen size of the last fit; zero: fit again
};

}  // namespace hh
