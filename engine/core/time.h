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

class Time {
 public:
  static float Scale() { return scale_; }
  static void SetScale(float scale);
  static float Delta() { return delta_; }          // game seconds of this frame
  static float RealDelta() { return realDelta_; }  // real seconds of this frame, clamped
  static double Now() { return gameNow_; }         // game seconds since start
  static double RealNow() { return realNow_; }     // real seconds since start
  static float FixedDelta() { return fixedDelta_; }
  static void SetFixedDelta(float seconds) { fixedDelta_ = seconds; }
  static float MaxDelta() { return maxDelta_; }
  static uint64_t FrameCount() { return frameCount_; }
  static bool InFixedStep() { return inFixedStep_; }

  // While held, game time stands still from the next frame on whatever the scale, which keeps its
  // value for when the hold ends (something covers the whole app, as a full-screen ad on a phone).
  static void SetHeld(bool held) { held_ = held; }
  static bool Held() { return held_; }

  // Called with the new value on every change of the time scale (the event stream listens).
  static void SetScaleObserver(std::function<void(float)> observer);

 private:
  friend class Runtime;
  static void BeginFrame(double realNow);
  static void Reset();

  static inline float scale_ = 1.0f;
  static inline float delta_ = 0;
  static inline float realDelta_ = 0;
  static inline double gameNow_ = 0;
  static inline double realNow_ = 0;
  static inline double lastReal_ = 0;
  static inline float fixedDelta_ = 0.02f;
  static inline float maxDelta_ = 1.0f / 3.0f;
  static inline uint64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
  static inline bool held_ = false;
};

}  // namespace hh
