/*
 * Plays background music and single effects through two separate sources, which are made on demand
 * and then reused. The play calls load the clip and settings into their source even while the
 * matching switch is off, so switching music back on has something to start. Turning music off
 * pauses the track, while the sound switch is only read when an effect is requested.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_image.h"

namespace {

// The button must not be null; one without a UiImage keeps its look.
void ShowSprite(hh::Button* button, const std::shared_ptr<hh::Sprite>& sprite) {
  if (auto* image = button->gameObject().GetComponent<hh::UiImage>()) image->sprite = sprite;
}

}  // namespace

void AudioManager::OnCreate() {
  if (Instance) {
    hh::Destroy(&gameObject());
    // Returning here keeps a duplicate from replacing Instance or being kept across scenes.
    return;
  }
  Instance = this;
  runtime().KeepAcrossScenes(&gameObject());
}

// Hands back a live source unchanged; otherwise builds one on a child object of this manager.
// Callers store the result, or the next call would build another.
hh::AudioSource* AudioManager::CheckNullAudioSource(hh::AudioSource* audio, bool is3D) {
  if (audio) return audio;
  hh::GameObject* holder = runtime().CreateObject();
  auto* source = holder->AddComponent<hh::AudioSource>();
  if (is3D) source->SetSpatialBlend(1);
  holder->transform().SetParent(&transform());
  return source;
}

void AudioManager::setAudioPref(hh::AudioSource* source, const hh::AudioClipPtr& clip, bool loop, float volume) {
  // A null clip is allowed and gives the source an empty name.
  source->SetName(clip ? clip->Name() : "");
  source->SetPlayOnAwake(true);
  source->SetLoop(loop);
  source->SetVolume(volume);
  source->SetClip(clip);
}

void AudioManager::PlaySingleBg(const hh::AudioClipPtr& clip, float v, bool loop) {
  const bool musicOn = IsMusicOn;
  SoundSource = CheckNullAudioSource(SoundSource.Get(), false);
  if (!musicOn) {
    setAudioPref(SoundSource.Get(), clip, true, v);
    return;
  }
  setAudioPref(SoundSource.Get(), clip, loop, v);
  // A position other than zero is taken for a paused track, which resumes where it was instead of
  // starting over.
  if (SoundSource->Time() == 0.0f) SoundSource->Play();
  else SoundSource->UnPause();
}

void AudioManager::PlaySingleSfx(const hh::AudioClipPtr& clip, float v) {
  const bool soundOn = IsSoundOn;
  SfxSource = CheckNullAudioSource(SfxSource.Get(), false);
  if (!soundOn) {
    setAudioPref(SfxSource.Get(), clip, true, v);
    return;
  }
  setAudioPref(SfxSource.Get(), clip, false, v);
  // A source that is still sounding is not started again.
  if (!SfxSource->IsPlaying()) SfxSource->Play();
}

void AudioManager::PlayOnShot(const hh::AudioClipPtr& /*clip*/, float /*v*/, hh::AudioSource* source) {
  if (!IsSoundOn) return;
  hh::AudioSource* target = CheckNullAudioSource(source, false);
  if (!target->IsPlaying()) target->Play();
}

void AudioManager::StopSingle() {
  // Pausing keeps the position that PlaySingleBg later checks.
  if (SoundSource && SoundSource->IsPlaying()) SoundSource->Pause();
}

void AudioManager::StopSFx() {
  if (SfxSource) SfxSource->Stop();
}

void AudioManager::StopExtraSFx(hh::AudioSource* source) {
  if (source) source->Stop();
}

void AudioManager::ResumeBgSound() {
  if (IsSoundOn && SoundSource && !SoundSource->IsPlaying()) SoundSource->Play();
}

void AudioManager::SoundToggling(hh::Button* button) {
  if (IsSoundOn) {
    IsSoundOn = false;
    ShowSprite(button, SoundBtnDisabledImage);
  } else {
    IsSoundOn = true;
    ShowSprite(button, SoundBtnEnabledImage);
  }
}

void AudioManager::MusicToggling(hh::Button* button) {
  if (IsMusicOn) {
    IsMusicOn = false;
    StopSingle();
    ShowSprite(button, MusicBtnDisabledImage);
  } else {
    IsMusicOn = true;
    // The source may still be missing if no music was ever requested.
    if (SoundSource && !SoundSource->IsPlaying()) SoundSource->Play();
    ShowSprite(button, MusicBtnEnabledImage);
  }
}
