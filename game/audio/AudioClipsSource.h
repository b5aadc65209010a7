// AudioClipsSource: the catalogue of the game's eight named clips, given by the scene and published
// through the static Instance (the first catalogue created while none is live). Depends on engine/audio.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class AudioClipsSource : public hh::Component {
 public:
  static inline hh::Ref<AudioClipsSource> Instance;

  template <class V>
  void Fields(V& v) {
    v("MainMenuClip", MainMenuClip);
    v("GamePlayClip", GamePlayClip);
    v("PlayButtonClick", PlayButtonClick);
    v("GenericButtonClip", GenericButtonClip);
    v("typewritterEfect", typewritterEfect);
    v("grab", grab);
    v("Catch", Catch);
    v("CameraClick", CameraClick);
  }

  hh::AudioClipPtr MainMenuClip;
  hh::AudioClipPtr GamePlayClip;
  hh::AudioClipPtr PlayButtonClick;
  hh::AudioClipPtr GenericButtonClip;
  hh::AudioClipPtr typewritterEfect;
  hh::AudioClipPtr grab;
  hh::AudioClipPtr Catch;
  hh::AudioClipPtr CameraClick;

  void OnCreate() override;
};
