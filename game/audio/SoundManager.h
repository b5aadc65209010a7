// SoundManager: all of the game's sound, music on one source and effects (overlapping one-shots) on
// another, behind a general sound switch persisted as "True"/"False" under "sounds_settings_key".
// Reached through Singleton<SoundManager>::Instance(). Depends on engine/audio and the preference store.
#pragma once

#include "engine/audio/audio_source.h"
#include "game/core/Singleton.h"

#include <string>

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr const char* Savebox_KEY = "sounds_settings_key";

  template <class V>
  void Fields(V& v) {
    v("_defaultBGClip", _defaultBGClip);
  }

  bool IsEffectsPlaying() const;
  bool EnableSounds() const { return _soundEnabled; }
  void EnableSounds(bool value);
  bool MusicEnabled() const { return _musicEnabled; }
  void MusicEnabled(bool value);
  bool EffectsEnabled() const { return _effectEnabled; }
  void EffectsEnabled(bool value);
  void EffectsVolume(float value);
  void MusicVolume(float value);
  const hh::AudioClipPtr& DefaultBGClip() const { return _defaultBGClip; }
  void DefaultBGClip(hh::AudioClipPtr clip) { _defaultBGClip = std::move(clip); }

  void Play();
  void PlayEffect(const hh::AudioClipPtr& _clip);
  void PlayVocal(const hh::AudioClipPtr& _clip);
  void PlayEffect(const hh::AudioClipPtr& _clip, bool status);
  void StopEffect(const hh::AudioClipPtr& _clip);
  void PlayBackgroundMusic(const hh::AudioClipPtr& _clip);
  void StopBackgroundMusic(const hh::AudioClipPtr& _clip);
  void Pause();
  void Resume();
  void PersistSetting();

  void OnCreate() override;

  // Read-only views for the panels' tests and tooling.
  hh::AudioSource* BGAudioSource() const { return _BGAudioSource.Get(); }
  hh::AudioSource* FGAudioSource() const { return _FGAudioSource.Get(); }
  float EffectsVolumeSet() const { return _effectsVolume; }
  float MusicVolumeSet() const { return _musicVolume; }
  // How loud the sounds that scene objects make should play now, 0..1: the effects (or music)
  // source's volume while that source sounds, 0 while the general switch or its own is off.
  float EffectsLevel() const;
  float MusicLevel() const;

 private:
  hh::AudioClipPtr _defaultBGClip;
  bool _soundEnabled = true;
  bool _effectEnabled = true;
  bool _musicEnabled = true;
  hh::Ref<hh::AudioSource> _BGAudioSource;
  hh::Ref<hh::AudioSource> _FGAudioSource;
  float _effectsVolume = 0;
  float _musicVolume = 0;
};
