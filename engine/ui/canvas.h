// Canvas: the root of a screen-space UI. Its children are laid out in reference units (the
// reference resolution, e.g. 1920x1080) and scaled to the screen by matching its width, its height
// or a blend of the two. Canvases draw in sortOrder, higher on top; within a canvas objects draw in
// hierarchy order (a later sibling over an earlier one).
#pragma once

#include "engine/core/component.h"
#include "engine/render/painter2d.h"

namespace hh {

class Canvas : public Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortOrder", sortOrder);
  }

  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 1;  // 0 matches the width, 1 the height
  int sortOrder = 0;

  // Screen pixels per reference unit for a screen of this size.
  float ScaleFor(Vec2 screenPixels) const;
  // The canvas's own rectangle in reference units: the whole screen.
  Rect RectFor(Vec2 screenPixels) const;
};

}  // namespace hh
