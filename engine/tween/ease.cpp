/*
 * Maps linear progress to eased progress with one formula per curve, clamping the input to 0..1
 * first.
 */
#include "engine/tween/ease.h"

#include <algorithm>

namespace hh {

namespace {

// Four parabolas; since k is d squared, the first reaches 1 at t = 1 / d.
float OutBounce(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InBack: {
      constexpr float s = 1.70158f;  // the usual overshoot: about 10% back
      return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBounce: return OutBounce(t);
    // OutBounce mirrored: t = 0.25 gives 1 - OutBounce(0.75), about 0.03.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::Linear: return t;
  }
  return t;
}

}  // namespace hh
