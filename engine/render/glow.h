// Glow: a soft halo of light round a lamp's bulb or a lit window, drawn as a camera-facing sprite
// that adds its colour, fading from the middle out. It is pulled towards the camera by half its
// size so that the wall a window sits in does not cut it in two. All glows of a view are one draw.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hh {

class Glow : public Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("size", size);
  }
  Color color{1, 0.85f, 0.6f, 0.5f};  // alpha scales how much it adds
  float size = 1;                     // world units across
};

}  // namespace hh
