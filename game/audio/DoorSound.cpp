#include "game/audio/DoorSound.h"

#include "engine/core/game_object.h"

namespace {

// Degrees from rest: a door is open past kOpen and shut again under kShut, so a lid that only
// trembles about its rest (the smoking car's bonnet) makes no sound.
constexpr float kOpen = 5.0f;
constexpr float kShut = 2.0f;

}  // namespace

void DoorSound::OnStart() {
  rest_ = transform().localRotation;
  open_ = false;
}

void DoorSound::OnUpdate() {
  const float angle = hh::AngleBetween(rest_, transform().localRotation);
  if (!open_ && angle > kOpen) {
    open_ = true;
    ++opened_;
    if (opening) opening->Play();
  } else if (open_ && angle < kShut) {
    open_ = false;
    ++shut_;
    if (shutting) shutting->Play();
  }
}
