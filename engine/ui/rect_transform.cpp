#include "engine/ui/rect_transform.h"

namespace hh {

Vec2 RectTransform::AnchoredPosition() const { return Vec2(transform().localPosition); }

void RectTransform::SetAnchoredPosition(Vec2 position) {
  transform().localPosition.x = position.x;
  transform().localPosition.y = position.y;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

Vec2 RectTransform::PivotInParent(const Rect& parent) const {
  Vec2 origin(parent.x, parent.y), span(parent.w, parent.h);
  Vec2 lo = origin + anchorMin * span, hi = origin + anchorMax * span;
  return lo + (hi - lo) * pivot + AnchoredPosition();
}

// The rectangle is expressed around the pivot as it sits in the parent, so scaling about the pivot
// maps it into the parent without moving the pivot.
Rect RectTransform::LocalRect(const Rect& parent) const {
  Vec2 span(parent.w, parent.h);
  Vec2 size = (anchorMax - anchorMin) * span + sizeDelta;
  Vec2 at = PivotInParent(parent) - pivot * size;
  return {at.x, at.y, size.x, size.y};
}

}  // namespace hh
