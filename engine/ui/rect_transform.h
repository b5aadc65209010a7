// RectTransform: the rectangle of a UI object inside its parent's, set by anchors (fractions of the
// parent), a pivot, a size added to the anchored span, and the anchored position, which is the
// Transform's local position (x, y): tweens of local position and scale move and size UI objects.
// Units are the canvas's reference units, y up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/painter2d.h"

namespace hh {

class RectTransform : public Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
  }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // Anchors and size that fill the parent exactly.
  void Stretch();

  // This object's rectangle in its own space, given the parent's rectangle (in the parent's space).
  Rect LocalRect(const Rect& parent) const;
  // Where the pivot sits in the parent's space.
  Vec2 PivotInParent(const Rect& parent) const;
};

}  // namespace hh
