/*
 * Joins a scene component to its AudioPlayer: the fields hold the settings, the setters pass them
 * on, and the player does the sounding. OnCreate lists the source with the service and OnDestroy
 * takes it off, so the end-of-frame walk does not meet a dead one.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_service.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>

namespace hh {
void AudioSource::OnCreate() {
  runtime().audio().Sources().push_back(this);
  // Fields hands out the members directly, past the clamping setters, so loaded values are clamped
  // here.
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  spatialBlend_ = std::clamp(spatialBlend_, 0.0f, 1.0f);
  player_.SetClip(clip_);
  player_.SetLoop(loop_);
  player_.SetVolume(volume_);
  player_.SetSpatialBlend(spatialBlend_);
  FollowObject();
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { player_.Stop(); }

void AudioSource::OnDestroy() {
  player_.Stop();
  std::erase(runtime().audio().Sources(), this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  player_.SetClip(clip_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  player_.SetLoop(loop);
}

void AudioSource::SetVolume(float volume) {
  player_.SetVolume(volume);
  // Read back so the field holds the clamped value: 1.5 is kept as 1.
  volume_ = player_.Volume();
}

void AudioSource::SetSpatialBlend(float blend) {
  player_.SetSpatialBlend(blend);
  spatialBlend_ = player_.SpatialBlend();
  // A source that was 2D has not been following its object, so its position may be stale.
  FollowObject();
}

void AudioSource::Play() {
  if (IsActiveAndEnabled()) player_.Play();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (IsActiveAndEnabled()) player_.PlayOneShot(clip, volumeScale);
}

void AudioSource::Stop() { player_.Stop(); }
void AudioSource::Pause() { player_.Pause(); }
void AudioSource::UnPause() { player_.UnPause(); }

void AudioSource::FollowObject() {
  if (spatialBlend_ > 0) player_.SetPosition(transform().Position());
}

}  // namespace hh
