// SoundCue: a sound that a scene object makes, on an audio source of its own: one of a few takes
// played once (another take each time), or a loop that fades in and out. It plays at the sound
// manager's effects level, or its music level, so the player's switches and sliders govern it too.
// A 3D cue (spatial blend 1) is heard from where its object stands. Depends on engine/audio and
// game/audio's SoundManager.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/audio/TakePicker.h"

#include <vector>

class SoundCue : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("clips", clips);
    v("volume", volume);
    v("loop", loop);
    v("spatialBlend", spatialBlend);
    v("playOnEnable", playOnEnable);
    v("music", music);
  }

  std::vector<hh::AudioClipPtr> clips;  // the takes; a loop plays the first
  float volume = 1.0f;                  // 0..1, before the manager's level
  bool loop = false;                    // a bed or a burning flame rather than a one-off
  float spatialBlend = 0.0f;            // 0 heard as is, 1 placed at the object
  bool playOnEnable = false;            // starts when its object is shown (the rope's snap, the flame)
  bool music = false;                   // follows the music level instead of the effects level

  // One take, once, over whatever sounds; volumeScale 0..1 on top of volume.
  void Play(float volumeScale = 1.0f);
  // A loop's level goes to `level` (0..1) over `seconds` of real time: it starts from silence when it
  // was quiet and stops once it reaches 0. startAt: where a starting loop begins, in seconds (taken
  // round its length), to keep it on another loop's beat.
  void FadeTo(float level, float seconds, float startAt = 0.0f);
  float LoopLevel() const { return fade_; }
  bool Sounding() const;
  hh::AudioSource& Source() { return *source_; }
  // The sound manager's effects (or music) level, 0 when there is no manager.
  static float ChannelLevel(hh::Runtime& runtime, bool music);

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void ApplyVolume();

  hh::Ref<hh::AudioSource> source_;
  TakePicker takes_;
  float fade_ = 0;
  float fadeTarget_ = 0;
  float fadeRate_ = 0;  // level per real second
  bool startPending_ = false;
};
