/*
 * Plays one-off takes directly, while loops are driven by a fade level that FadeTo aims and
 * OnUpdate moves. ApplyVolume combines that level with the cue's volume and the sound manager's
 * channel level, and runs every update so that changed settings reach a sound already playing.
 */
#include "game/audio/SoundCue.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/audio/SoundManager.h"
#include "game/core/Singleton.h"

#include <algorithm>
#include <cmath>
#include <utility>

float SoundCue::ChannelLevel(hh::Runtime& runtime, bool music) {
  SoundManager* sound = Singleton<SoundManager>::Instance(runtime);
  if (!sound) return 0.0f;
  return music ? sound->MusicLevel() : sound->EffectsLevel();
}

void SoundCue::OnCreate() {
  source_ = gameObject().AddComponent<hh::AudioSource>();
  source_->SetName("(AudioSource)Cue");
  source_->SetPlayOnAwake(false);
}

// Started on the next update: a source added while the object is being shown is not live yet.
void SoundCue::OnEnable() { startPending_ = playOnEnable; }

void SoundCue::Play(float volumeScale) {
  if (clips.empty() || !source_) return;
  source_->SetSpatialBlend(spatialBlend);
  ApplyVolume();
  source_->PlayOneShot(clips[takes_.Next(clips.size())], std::clamp(volumeScale, 0.0f, 1.0f));
}

void SoundCue::FadeTo(float level, float seconds, float startAt) {
  // Only loops fade; a one-off cue ignores the call.
  if (!loop || clips.empty() || !source_) return;
  fadeTarget_ = std::clamp(level, 0.0f, 1.0f);
  if (fadeTarget_ > 0 && !source_->IsPlaying()) {  // starts from silence
    fade_ = 0;
    ApplyVolume();
    source_->SetSpatialBlend(spatialBlend);
    source_->SetClip(clips.front());
    source_->SetLoop(true);
    const float length = clips.front()->Length();
    // The start wraps round the clip: 65 seconds into a 20 second loop begins at 5.
    source_->SetTime(length > 0 ? std::fmod(std::max(startAt, 0.0f), length) : 0.0f);
    source_->Play();
  }
  if (seconds <= 0) fade_ = fadeTarget_;
  // The rate covers what is left of the way, so a fade turned round midway still takes the full
  // time: from 0.5 to 0 over 4 seconds is 0.125 per second.
  fadeRate_ = seconds > 0 ? std::fabs(fadeTarget_ - fade_) / seconds : 0.0f;
  ApplyVolume();
  // OnUpdate stops a loop only while the level is still moving, so one already at 0 must be
  // stopped here.
  if (fade_ <= 0 && fadeTarget_ <= 0) source_->Stop();
}

bool SoundCue::Sounding() const { return source_ && source_->IsPlaying(); }

void SoundCue::OnUpdate() {
  if (!source_) return;
  // The exchange clears the request as it reads it, so each enabling starts the cue once.
  if (std::exchange(startPending_, false)) {
    if (loop) FadeTo(1.0f, 0.3f);
    else Play();
  }
  if (fade_ != fadeTarget_) {
    const float step = fadeRate_ * time().RealDelta();
    // Clamping to the target prevents overshoot, which lets the level equal it exactly and end the
    // fade.
    fade_ = fade_ < fadeTarget_ ? std::min(fadeTarget_, fade_ + step) : std::max(fadeTarget_, fade_ - step);
    if (loop && fade_ <= 0 && fadeTarget_ <= 0) source_->Stop();
  }
  ApplyVolume();
}

void SoundCue::ApplyVolume() {
  // The fade level applies to loops alone; one-offs would otherwise be silent, as theirs stays 0.
  const float level = std::clamp(volume * ChannelLevel(runtime(), music) * (loop ? fade_ : 1.0f), 0.0f, 1.0f);
  if (level != source_->Volume()) source_->SetVolume(level);  // most frames nothing changes
}
