// Easing curves: progress 0..1 in, eased progress out (in-back dips below 0 before it rises).
#pragma once

namespace hh {

enum class Ease { OutQuad, InBack, OutBounce, InBounce, Linear };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace hh
