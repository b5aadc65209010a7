#include "game/audio/DoorSound.h"

#include "engine/scene/registry.h"

#include <cmath>

HH_COMPONENT(DoorSound)

namespace {

constexpr float kStill = 0.02f;  // degrees a frame under which the door stands still
constexpr float kShut = 2.0f;    // degrees from rest that count as shut

}  // namespace

void DoorSound::OnStart() {
  rest_ = transform().localRotation;
  lastAngle_ = 0;
}

void DoorSound::OnUpdate() {
  const float angle = hh::AngleBetween(rest_, transform().localRotation);
  const float change = angle - lastAngle_;
  const bool moving = std::abs(change) > kStill;
  if (moving && !moving_ && change > 0 && lastAngle_ < kShut) {
    ++opened_;
    if (opening) opening->Play();
  }
  if (!moving && moving_ && angle < kShut && lastAngle_ >= 0) {
    ++shut_;
    if (shutting) shutting->Play();
  }
  moving_ = moving;
  lastAngle_ = angle;
}
