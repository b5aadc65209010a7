/*
 * Multiplies colour by tint per channel, alpha included, without clamping.
 */
#include "engine/ui/graphic.h"

namespace hh {

Color Graphic::DrawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace hh
