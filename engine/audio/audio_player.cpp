#include "engine/audio/audio_player.h"

#include "engine/audio/audio_engine.h"

#include <AL/al.h>

#include <algorithm>

namespace hh {

AudioPlayer::AudioPlayer() { AudioEngine::Get().Register(this); }

AudioPlayer::~AudioPlayer() {
  ReleaseVoice();
  AudioEngine::Get().Unregister(this);
}

void AudioPlayer::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioPlayer::SetLoop(bool loop) {
  loop_ = loop;
  if (source_) alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Refresh();
}

void AudioPlayer::SetSpatialBlend(float blend) {
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
  Refresh();
}

void AudioPlayer::SetPosition(const glm::vec3& world) {
  if (world == position_) return;
  position_ = world;
  Refresh();
}

void AudioPlayer::Play() {
  AudioEngine& engine = AudioEngine::Get();
  const float startAt = pendingTime_;
  Stop();
  if (!clip_ || !engine.Audible()) return;
  const unsigned buffer = engine.BufferFor(*clip_);
  if (!buffer) return;
  if (!source_) source_ = engine.NewSource();
  if (!source_) return;
  attached_ = clip_;
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
  Refresh();
  alSourcef(source_, AL_SEC_OFFSET, std::clamp(startAt, 0.0f, clip_->Length()));
  state_ = State::Playing;
  heldByPause_ = engine.Paused();
  if (heldByPause_) {
    alSourcePause(source_);  // a paused source keeps its offset until the resume
  } else {
    alSourcePlay(source_);
  }
}

void AudioPlayer::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  AudioEngine::Get().StartOneShot(*this, clip, volumeScale);
}

void AudioPlayer::Stop() {
  AudioEngine::Get().StopOneShots(*this);
  pendingTime_ = 0;
  state_ = State::Stopped;
  heldByPause_ = false;
  if (!source_) return;
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  attached_.reset();
}

void AudioPlayer::Pause() {
  AudioEngine::Get().PauseOneShots(*this, true);
  if (CurrentState() != State::Playing) return;
  state_ = State::Paused;
  heldByPause_ = false;
  alSourcePause(source_);
}

void AudioPlayer::UnPause() {
  AudioEngine& engine = AudioEngine::Get();
  engine.PauseOneShots(*this, false);
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  heldByPause_ = engine.Paused();
  if (!heldByPause_) alSourcePlay(source_);
}

float AudioPlayer::Time() const {
  if (CurrentState() == State::Stopped) return pendingTime_;
  ALfloat seconds = 0;
  alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioPlayer::SetTime(float seconds) {
  const float length = clip_ ? clip_->Length() : 0.0f;
  const float at = std::clamp(seconds, 0.0f, length);
  if (CurrentState() == State::Stopped) {
    pendingTime_ = at;
  } else {
    alSourcef(source_, AL_SEC_OFFSET, at);
  }
}

bool AudioPlayer::IsPlaying() const {
  return CurrentState() == State::Playing || AudioEngine::Get().OneShotsSounding(*this);
}

AudioPlayer::State AudioPlayer::CurrentState() const {
  if (state_ == State::Playing && !heldByPause_ && source_) {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) state_ = State::Stopped;
  }
  return state_;
}

void AudioPlayer::Refresh() {
  AudioEngine& engine = AudioEngine::Get();
  engine.RefreshOneShots(*this);
  if (!source_) return;
  alSourcef(source_, AL_GAIN, volume_);
  alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  engine.ApplySpatial(source_, spatialBlend_, position_);
}

void AudioPlayer::ReleaseVoice() {
  if (source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
  }
  source_ = 0;
  attached_.reset();
  state_ = State::Stopped;
  heldByPause_ = false;
}

void AudioPlayer::HoldForPause(bool hold) {
  if (CurrentState() != State::Playing || !source_) return;
  heldByPause_ = hold;
  if (hold) alSourcePause(source_);
  else alSourcePlay(source_);
}

}  // namespace hh
