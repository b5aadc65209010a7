// AudioSource: the component that plays sound from a game object, over an AudioPlayer. Its settings
// are scene fields; a 3D source (spatial blend above 0) follows its object (see AudioService).
// Disabling the component or deactivating its object stops it; enabling it with playOnAwake set and
// a clip starts the clip.
#pragma once

#include "engine/audio/audio_player.h"
#include "engine/core/component.h"

#include <string>
#include <vector>

namespace hh {

class AudioSource : public Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("clip", clip_);
    v("loop", loop_);
    v("volume", volume_);
    v("playOnAwake", playOnAwake_);
    v("spatialBlend", spatialBlend_);
  }

  // A label of the source itself (the object keeps its own name).
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const AudioClipPtr& Clip() const { return clip_; }
  void SetClip(AudioClipPtr clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);  // 0 = 2D, 1 = 3D at the object

  // Play and PlayOneShot do nothing while the source is disabled or its object inactive.
  void Play();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  float Time() const { return player_.Time(); }  // seconds into the clip
  void SetTime(float seconds) { player_.SetTime(seconds); }
  bool IsPlaying() const { return player_.IsPlaying(); }
  void FollowObject();  // places a 3D source at its object

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::string name_;
  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0;
  AudioPlayer player_;
};

}  // namespace hh
