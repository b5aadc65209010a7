/*
 * Turns clock readings into frame values: the step since the last reading is capped, then scaled
 * into game time.
 */
#include "engine/core/time.h"

#include "engine/platform/platform.h"

#include <algorithm>

namespace hh {

WallClock::WallClock(const Platform& platform) : platform_(platform), start_(platform.Now()) {}
double WallClock::Now() const { return platform_.Now() - start_; }

void Time::SetScale(float scale) {
  scale_ = std::max(scale, 0.0f);
  if (scaleObserver_) scaleObserver_(scale_);
}

void Time::BeginFrame(double realNow) {
  double raw = std::max(0.0, realNow - lastReal_);
  lastReal_ = realNow;
  realNow_ = realNow;
  // A stall of 2 s counts as 1/3 s, and at scale 0.5 game time gains 1/6 s.
  realDelta_ = static_cast<float>(std::min(raw, static_cast<double>(maxDelta_)));
  delta_ = held_ ? 0.0f : realDelta_ * scale_;
  gameNow_ += delta_;
  ++frameCount_;
}

}  // namespace hh
