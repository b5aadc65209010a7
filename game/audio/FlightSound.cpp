#include "game/audio/FlightSound.h"

#include "engine/core/time.h"
#include "engine/scene/registry.h"

HH_COMPONENT(FlightSound)

void FlightSound::OnEnable() {
  last_ = transform().Position();
  fastFrames_ = 0;
  flying_ = false;
}

void FlightSound::OnUpdate() {
  const hh::Vec3 now = transform().Position();
  const float dt = hh::Time::Delta();
  const float v = dt > 0 ? hh::Distance(now, last_) / dt : 0.0f;
  last_ = now;
  fastFrames_ = v > speed ? fastFrames_ + 1 : 0;
  if (fastFrames_ == 2 && !flying_) {
    flying_ = true;
    ++flights_;
    if (cue) cue->Play();
  }
  if (v < speed * 0.5f) flying_ = false;
}
