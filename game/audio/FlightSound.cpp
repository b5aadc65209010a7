#include "game/audio/FlightSound.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace {
constexpr float kLanded = 0.25f;  // game seconds slow
}  // namespace

void FlightSound::OnEnable() {
  last_ = transform().Position();
  fastFrames_ = 0;
  flying_ = false;
  slowFor_ = 0;
}

void FlightSound::OnUpdate() {
  const hh::Vec3 now = transform().Position();
  const float dt = time().Delta();
  const float v = dt > 0 ? hh::Distance(now, last_) / dt : 0.0f;
  last_ = now;
  fastFrames_ = v > speed ? fastFrames_ + 1 : 0;
  if (fastFrames_ == 2 && !flying_) {
    flying_ = true;
    ++flights_;
    if (cue) cue->Play();
  }
  // Physics steps less often than frames, so a flight has still frames: it has landed once it has
  // stayed slow a while.
  slowFor_ = v < speed * 0.5f ? slowFor_ + dt : 0.0f;
  if (slowFor_ >= kLanded) flying_ = false;
}
