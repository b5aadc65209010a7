/*
 * Adds up the distance moved each frame and, once a stride is covered, looks up the surface
 * underfoot and plays one of its takes.
 */
#include "game/audio/Footsteps.h"

#include "engine/core/game_object.h"
#include "game/audio/SoundCue.h"

#include <algorithm>

namespace {

constexpr float kPlacedFarther = 1.5f;  // metres in one frame: placed there, not walked

}  // namespace

void Footsteps::OnCreate() {
  source_ = gameObject().AddComponent<hh::AudioSource>();
  source_->SetName("(AudioSource)Steps");
  source_->SetPlayOnAwake(false);
}

void Footsteps::OnEnable() {
  // Starting from the current position keeps movement made while disabled from counting as
  // walking.
  last_ = transform().Position();
  walked_ = 0;
}

void Footsteps::OnUpdate() {
  const hh::Vec3 now = transform().Position();
  // Height is left out, so falling or rising straight up makes no steps.
  const float moved = glm::length(hh::Vec2(now.x - last_.x, now.z - last_.z));
  last_ = now;
  if (moved > kPlacedFarther) {
    walked_ = 0;
    return;
  }
  walked_ += moved;
  // The floor of 0.1 metres keeps a zero or negative stride from stepping every frame.
  if (walked_ < std::max(strideLength, 0.1f)) return;
  // The excess is dropped: at 0.3 metres a frame and a stride of 1, the step falls at 1.2 and
  // counting restarts from 0.
  walked_ = 0;
  Step();
}

void Footsteps::Step() {
  lastSurface_ = FootstepSurface::At(transform().Position());
  const std::vector<hh::AudioClipPtr>* takes = &grass;
  switch (lastSurface_) {
    case Surface::grass: takes = &grass; break;
    case Surface::gravel: takes = &gravel; break;
    case Surface::wood: takes = &wood; break;
    case Surface::tiles: takes = &tiles; break;
  }
  ++steps_;
  // A surface without takes still counts as a step, but there is nothing to pick from.
  if (takes->empty()) return;
  source_->SetSpatialBlend(spatialBlend);
  source_->FollowObject();
  source_->SetVolume(std::clamp(volume, 0.0f, 1.0f) * SoundCue::ChannelLevel(runtime(), /*music=*/false));
  // A little give in each step's weight, as a walker's never quite repeats.
  source_->PlayOneShot((*takes)[takes_.Next(takes->size())], takes_.Between(0.8f, 1.0f));
}
