// Game time and real time. The clock behind real time is injected: a wall clock for window runs, a
// virtual clock that tests and headless runs advance. All values are seconds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace hh {

class Platform;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;  // seconds since an arbitrary start
};

// The platform's monotonic clock, from zero at construction.
class WallClock : public Clock {
 public:
  explicit WallClock(const Platform& platform);
  double Now() const override;

 private:
  const Platform& platform_;
  double start_;
};

class VirtualClock : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

// One runtime's clock state (Runtime::time(); components ask time()): each runtime keeps its own, so
// two contexts never share game time, scale or frame count.
class Time {
 public:
  float Scale() const { return scale_; }
  void SetScale(float scale);
  float Delta() const { return delta_; }          // game seconds of this frame
  float RealDelta() const { return realDelta_; }  // real seconds of this frame, clamped
  double Now() const { return gameNow_; }         // game seconds since start
  double RealNow() const { return realNow_; }     // real seconds since start
  float FixedDelta() const { return fixedDelta_; }
  void SetFixedDelta(float seconds) { fixedDelta_ = seconds; }
  float MaxDelta() const { return maxDelta_; }
  uint64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  // While held, game time stands still from the next frame on whatever the scale, which keeps its
  // value for when the hold ends (something covers the whole app, as a full-screen ad on a phone).
  void SetHeld(bool held) { held_ = held; }
  bool Held() const { return held_; }

  // Called with the new value on every change of the time scale (the event stream listens).
  void SetScaleObserver(std::function<void(float)> observer) { scaleObserver_ = std::move(observer); }

 private:
  friend class Runtime;
  void BeginFrame(double realNow);

  float scale_ = 1.0f;
  float delta_ = 0;
  float realDelta_ = 0;
  double gameNow_ = 0;
  double realNow_ = 0;
  double lastReal_ = 0;
  float fixedDelta_ = 0.02f;
  float maxDelta_ = 1.0f / 3.0f;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  bool held_ = false;
  std::function<void(float)> scaleObserver_;
};

}  // namespace hh
