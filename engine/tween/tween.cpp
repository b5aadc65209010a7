/*
 * Moves values of objects over time. The static makers build a target and pass it to To, which
 * puts it in a State shared by the returned handle and the runtime's TweenService; Advance then
 * steps the listed States. Because of that sharing, setters chained after creation act on a tween
 * that is already listed. Ending a tween only marks it dead; Advance drops it from the list after
 * its pass.
 */
#include "engine/tween/tween.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hh {

struct Tween::State {
  Ref<GameObject> object;
  std::unique_ptr<TweenTarget> target;
  float duration = 0;  // seconds
  float delay = 0;     // seconds left before it starts
  float elapsed = 0;   // seconds since it started
  Ease ease = kDefaultEase;
  bool realtime = false;
  bool yoyo = false;
  bool started = false;
  bool dead = false;
  uint64_t createdFrame = 0;
  std::function<void()> onComplete;
};

namespace {

// Advances one tween by a frame. The object is tested first because targets hold references into
// it, which must not be touched once it is gone.
void Step(const Time& time, Tween::State& s) {
  if (!s.object) {
    s.dead = true;
    return;
  }
  if (s.createdFrame == time.FrameCount()) return;  // starts in the frame after the one that made it
  float dt = s.realtime ? time.RealDelta() : time.Delta();
  if (s.delay > 0) {
    s.delay -= dt;
    if (s.delay > 0) return;
    // The part of the frame past the delay counts towards the tween: 0.05 left and a step of 0.08
    // leaves dt at 0.03.
    dt = -s.delay;
    s.delay = 0;
  }
  // The start value is read here, not at creation, so changes made during the delay are kept.
  if (!s.started) {
    s.started = true;
    s.target->Start();
  }
  s.elapsed += dt;
  // Keeps a zero duration from dividing by zero.
  float duration = std::max(s.duration, 1e-6f);
  if (s.yoyo) {
    // Phase runs 0..2 and its second half plays backwards: 1.5 durations in gives 0.5. This branch
    // never completes, so onComplete does not run for a yoyo.
    float phase = std::fmod(s.elapsed / duration, 2.0f);
    s.target->Apply(Evaluate(s.ease, phase <= 1 ? phase : 2 - phase));
    return;
  }
  float progress = std::min(s.elapsed / duration, 1.0f);
  s.target->Apply(Evaluate(s.ease, progress));
  if (progress >= 1) {
    // Marked dead before the callback, which therefore sees the tween as inactive with its goal
    // already applied.
    s.dead = true;
    if (s.onComplete) s.onComplete();
  }
}


class ScaleTarget : public TweenTarget {
 public:
  ScaleTarget(Transform& t, float to) : t_(t), to_(to) {}
  void Start() override { from_ = t_.localScale; }
  void Apply(float e) override { t_.localScale = from_ + (Vec3(to_) - from_) * e; }

 private:
  Transform& t_;
  float to_;
  Vec3 from_{1, 1, 1};
};

class LocalYTarget : public TweenTarget {
 public:
  LocalYTarget(Transform& t, float to) : t_(t), to_(to) {}
  void Start() override { from_ = t_.localPosition.y; }
  void Apply(float e) override { t_.localPosition.y = from_ + (to_ - from_) * e; }

 private:
  Transform& t_;
  float to_;
  float from_ = 0;
};

// glm's slerp goes the short way round and, unlike hh::Slerp, lets in-back overshoot.
class RotationTarget : public TweenTarget {
 public:
  RotationTarget(Transform& t, Vec3 toDegrees, bool world) : t_(t), to_(EulerDegrees(toDegrees)), world_(world) {}
  void Start() override { from_ = world_ ? t_.Rotation() : t_.localRotation; }
  void Apply(float e) override {
    Quat q = glm::normalize(glm::slerp(from_, to_, e));
    if (world_) t_.SetRotation(q);
    else t_.localRotation = q;
  }

 private:
  Transform& t_;
  Quat to_;
  bool world_;
  Quat from_{1, 0, 0, 0};
};

// The getter runs once, when the tween starts; the setter runs on each step.
class FloatTarget : public TweenTarget {
 public:
  FloatTarget(std::function<float()> get, std::function<void(float)> set, float to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void Start() override { from_ = get_(); }
  void Apply(float e) override { set_(from_ + (to_ - from_) * e); }

 private:
  std::function<float()> get_;
  std::function<void(float)> set_;
  float to_;
  float from_ = 0;
};

}  // namespace

void TweenService::Advance() {
  if (running.empty()) return;
  // A copy: completion callbacks may start or kill tweens.
  auto tweens = running;
  // Tweens started by a callback are only in running, so they wait for the next Advance; one
  // killed earlier in this pass is skipped by the dead test.
  for (auto& s : tweens)
    if (!s->dead) Step(runtime_.time(), *s);
  std::erase_if(running, [](const auto& s) { return s->dead; });
  busy_ = !running.empty();
}

void TweenService::Start(std::shared_ptr<Tween::State> state) {
  running.push_back(std::move(state));
  busy_ = true;
}

Tween Tween::To(GameObject* owner, std::unique_ptr<TweenTarget> target, float seconds) {
  auto state = std::make_shared<State>();
  state->object = owner;
  state->target = std::move(target);
  state->duration = seconds;
  state->createdFrame = owner ? owner->runtime().time().FrameCount() : 0;
  if (!owner || !state->target) {
    state->dead = true;  // nothing to move: an inactive handle
    return Tween(state);
  }
  owner->runtime().tweens().Start(state);
  return Tween(state);
}

// A null object gives a null target, for which To returns a dead handle.
Tween Tween::ScaleTo(GameObject* object, float scale, float seconds) {
  return To(object, object ? std::make_unique<ScaleTarget>(object->transform(), scale) : nullptr, seconds);
}

Tween Tween::LocalYTo(GameObject* object, float y, float seconds) {
  return To(object, object ? std::make_unique<LocalYTarget>(object->transform(), y) : nullptr, seconds);
}

Tween Tween::LocalRotateTo(GameObject* object, Vec3 eulerDegrees, float seconds) {
  return To(object, object ? std::make_unique<RotationTarget>(object->transform(), eulerDegrees, false) : nullptr,
            seconds);
}

Tween Tween::RotateTo(GameObject* object, Vec3 eulerDegrees, float seconds) {
  return To(object, object ? std::make_unique<RotationTarget>(object->transform(), eulerDegrees, true) : nullptr,
            seconds);
}

Tween Tween::FloatTo(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                     float seconds) {
  return To(owner, std::make_unique<FloatTarget>(std::move(get), std::move(set), to), seconds);
}

Tween& Tween::SetEase(Ease ease) {
  state_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  state_->delay = seconds;
  return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
  state_->realtime = realtime;
  return *this;
}

Tween& Tween::SetYoyo() {
  state_->yoyo = true;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  state_->onComplete = std::move(callback);
  return *this;
}

bool Tween::IsActive() const { return !state_->dead && state_->object; }

void Tween::Kill() { state_->dead = true; }

// Marks without erasing, so the list keeps its size here and Advance clears it later. Tweens
// already dead are not counted.
int Tween::Kill(GameObject* object) {
  int killed = 0;
  if (!object) return killed;
  for (auto& s : object->runtime().tweens().running)
    if (!s->dead && s->object.Get() == object) {
      s->dead = true;
      ++killed;
    }
  return killed;
}

// Leaves out tweens that are dead or whose object is gone but which Advance has not yet dropped.
int TweenService::ActiveCount() const {
  int count = 0;
  for (auto& s : running) count += !s->dead && s->object;
  return count;
}

}  // namespace hh
