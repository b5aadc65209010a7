// RawImage: any texture over the rectangle, such as a camera's render texture for the photo view.
// uvRect picks the part of the texture shown (origin top-left, 0..1).
#pragma once

#include "engine/ui/graphic.h"

#include <memory>

namespace hh {

class Texture;

class RawImage : public Graphic {
 public:
  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("uvRect", uvRect);
  }

  std::shared_ptr<Texture> texture;  // set in code; none draws the plain colour
  Vec4 uvRect{0, 0, 1, 1};            // x, y, width, height

  void Paint(Painter2D& painter, const Rect& rect, float scale) const override;
};

}  // namespace hh
