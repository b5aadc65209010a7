#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

namespace hh {
namespace {
std::function<void(float)>& ScaleObserver() {
  static std::function<void(float)> observer;
  return observer;
}
int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

WallClock::WallClock() : start_(NowNanos()) {}
double WallClock::Now() const { return static_cast<double>(NowNanos() - start_) * 1e-9; }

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
