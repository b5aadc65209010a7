#include "engine/core/time.h"

#include "engine/platform/platform.h"

#include <algorithm>

namespace hh {
namespace {
std::function<void(float)>& ScaleObserver() {
  static std::function<void(float)> observer;
  return observer;
}
}  // namespace

WallClock::WallClock(const Platform& platform) : platform_(platform), start_(platform.Now()) {}
double WallClock::Now() const { return platform_.Now() - start_; }

void Time::SetScale(float scale) {
  scale_ = std::max(scale, 0.0f);
  if (ScaleObserver()) ScaleObserver()(scale_);
}

void Time::SetScaleObserver(std::function<void(float)> observer) { ScaleObserver() = std::move(observer); }

void Time::BeginFrame(double realNow) {
  double raw = std::max(0.0, realNow - lastReal_);
  lastReal_ = realNow;
  realNow_ = realNow;
  realDelta_ = static_cast<float>(std::min(raw, static_cast<double>(maxDelta_)));
  delta_ = held_ ? 0.0f : realDelta_ * scale_;
  gameNow_ += delta_;
  ++frameCount_;
}

void Time::Reset() {
  scale_ = 1.0f;
  delta_ = realDelta_ = 0;
  gameNow_ = realNow_ = lastReal_ = 0;
  fixedDelta_ = 0.02f;
  frameCount_ = 0;
  inFixedStep_ = false;
  held_ = false;
}

}  // namespace hh
