#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace hh {

// Blends in log space, so matching halfway between a wide and a tall screen treats both alike.
float Canvas::ScaleFor(Vec2 screen) const {
  float byWidth = std::log2(std::max(screen.x, 1.0f) / std::max(referenceResolution.x, 1.0f));
  float byHeight = std::log2(std::max(screen.y, 1.0f) / std::max(referenceResolution.y, 1.0f));
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::RectFor(Vec2 screen) const {
  float scale = ScaleFor(screen);
  return {0, 0, screen.x / scale, screen.y / scale};
}

}  // namespace hh
