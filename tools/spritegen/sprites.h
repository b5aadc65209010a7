// The game's UI sprites, drawn in one style: a night palette of deep blues with warm amber accents,
// soft rounded corners and white icons. Each recipe names its file and, for pictures that slice,
// the borders (left, bottom, right, top, in pixels) that sliced images keep.
#pragma once

#include "engine/render/image.h"

#include <array>
#include <string_view>

namespace spritegen {

struct SpriteRecipe {
  std::string_view name;
  std::array<int, 4> border;  // all zero: the picture stretches whole
  hh::Image (*draw)();
};

extern const std::array<SpriteRecipe, 17> kSprites;

// The game's application icon, 256 pixels square: the house at night under the moon.
hh::Image AppIcon();

}  // namespace spritegen
