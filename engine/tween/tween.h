// Tweens: a value of an object moved to a goal over some seconds along an ease, on game time or real
// time, after an optional delay, once or in endless back-and-forth loops, with a completion callback.
// Targets sit behind TweenTarget: uniform scale, local Y, local and world rotation (shortest path),
// and any float through a getter and setter (a material colour, a slider value), so this module
// need not know rendering or UI. A tween dies with its object. Tweens advance in the runtime's Timers
// stage, run by the TweenService the engine context owns. Depends on core.
//
//   Tween::ScaleTo(go, 1.0f, 0.5f).SetEase(Ease::OutBounce).SetRealtime().OnComplete(fn);
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"

#include <functional>
#include <memory>
#include <vector>

namespace hh {

class Runtime;

// The thing a tween moves. Start runs when the tween begins (after its delay) and takes the start
// value; Apply gets the eased progress (it may pass beyond 0..1 for in-back).
class TweenTarget {
 public:
  virtual ~TweenTarget() = default;
  virtual void Start() = 0;
  virtual void Apply(float eased) = 0;
};

class Tween {
 public:
  struct State;

  static Tween ScaleTo(GameObject* object, float scale, float seconds);
  static Tween LocalYTo(GameObject* object, float y, float seconds);
  static Tween LocalRotateTo(GameObject* object, Vec3 eulerDegrees, float seconds);
  static Tween RotateTo(GameObject* object, Vec3 eulerDegrees, float seconds);  // world rotation
  // A float of `owner` (its material colour channel, its slider's value) through get and set.
  static Tween FloatTo(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float seconds);
  static Tween To(GameObject* owner, std::unique_ptr<TweenTarget> target, float seconds);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetRealtime(bool realtime = true);  // real seconds: unaffected by the time scale
  Tween& SetYoyo();                          // endless: to the goal and back, again and again
  Tween& OnComplete(std::function<void()> callback);

  bool IsActive() const;
  void Kill();  // stops where it is; no completion callback

  // Kills every tween of the object; returns how many.
  static int Kill(GameObject* object);

 private:
  explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// The tweens of one runtime (a tween joins its object's); the engine context owns it and runs
// Advance in the Timers stage.
class TweenService {
 public:
  explicit TweenService(Runtime& runtime) : runtime_(runtime) {}
  void Advance();
  int ActiveCount() const;
  void Start(std::shared_ptr<Tween::State> state);
  const bool& Running() const { return busy_; }  // the Timers step runs only while a tween does
  std::vector<std::shared_ptr<Tween::State>> running;

 private:
  Runtime& runtime_;
  bool busy_ = false;
};

}  // namespace hh
