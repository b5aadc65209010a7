// AudioManager: the older self-contained audio component. It carries the clip catalogue's eight
// clips, makes its music and effects sources on first use, keeps two type-wide switches (IsSoundOn,
// IsMusicOn) and swaps toggle buttons' pictures. The first one lives across scenes; a later one
// removes its own object. Depends on engine/audio and engine/ui.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/audio/AudioClipsSource.h"

#include <memory>

class AudioManager : public AudioClipsSource {
 public:
  static inline hh::Ref<AudioManager> Instance;
  static inline bool IsSoundOn = true;
  static inline bool IsMusicOn = true;

  template <class V>
  void Fields(V& v) {
    AudioClipsSource::Fields(v);
    v("SoundBtnEnabledImage", SoundBtnEnabledImage);
    v("SoundBtnDisabledImage", SoundBtnDisabledImage);
    v("MusicBtnEnabledImage", MusicBtnEnabledImage);
    v("MusicBtnDisabledImage", MusicBtnDisabledImage);
    v("SfxSource", SfxSource);
    v("SoundSource", SoundSource);
  }

  std::shared_ptr<hh::Sprite> SoundBtnEnabledImage;
  std::shared_ptr<hh::Sprite> SoundBtnDisabledImage;
  std::shared_ptr<hh::Sprite> MusicBtnEnabledImage;
  std::shared_ptr<hh::Sprite> MusicBtnDisabledImage;
  hh::Ref<hh::AudioSource> SfxSource;
  hh::Ref<hh::AudioSource> SoundSource;

  void PlaySingleBg(const hh::AudioClipPtr& clip, float v, bool loop);
  void PlaySingleSfx(const hh::AudioClipPtr& clip, float v);
  void setAudioPref(hh::AudioSource* source, const hh::AudioClipPtr& clip, bool loop, float volume);
  void PlayOnShot(const hh::AudioClipPtr& clip, float v, hh::AudioSource* source);
  void StopSingle();
  void StopSFx();
  void StopExtraSFx(hh::AudioSource* source);
  void ResumeBgSound();
  hh::AudioSource* CheckNullAudioSource(hh::AudioSource* audio, bool is3D);
  void SoundToggling(hh::Button* button);
  void MusicToggling(hh::Button* button);

  void OnCreate() override;  // in place of the catalogue's: never registers as the catalogue
};
