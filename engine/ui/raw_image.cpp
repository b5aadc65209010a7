/*
 * Paints through one DrawImage call, for which the scale argument is not needed.
 */
#include "engine/ui/raw_image.h"

namespace hh {

void RawImage::Paint(Painter2D& painter, const Rect& rect, float) const {
  painter.DrawImage(rect, texture, DrawColor(), {uvRect.x, uvRect.y, uvRect.z, uvRect.w});
}

}  // namespace hh
