// AudioPlayer: one playing sound with its clip, loop, volume and placement, plus overlapping one-shots
// that borrow hidden voices from the engine's pool. Works whatever the engine's output; with no
// output it keeps its settings and reports not playing.
#pragma once

#include "engine/audio/audio_clip.h"

#include <glm/glm.hpp>

namespace hh {

class AudioPlayer {
 public:
  AudioPlayer();
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // A different clip stops the current sound; the same clip changes nothing.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return clip_; }
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  void SetVolume(float volume);  // clamped to 0..1; applies to sounding one-shots too
  float Volume() const { return volume_; }
  // 0: heard as is, wherever the listener stands (2D); 1: placed at Position() around the listener.
  void SetSpatialBlend(float blend);  // clamped to 0..1
  float SpatialBlend() const { return spatialBlend_; }
  void SetPosition(const glm::vec3& world);
  const glm::vec3& Position() const { return position_; }

  void Play();  // the clip from the start (or from a time set while stopped); restarts if sounding
  // Plays clip once over whatever sounds, without changing Clip(); volume is Volume() * volumeScale.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  void Stop();     // the clip and every one-shot
  void Pause();    // the clip and every one-shot, to resume with UnPause
  void UnPause();
  float Time() const;  // seconds into the clip
  void SetTime(float seconds);
  // The clip or a one-shot is sounding, or would be but for the global pause.
  bool IsPlaying() const;

 private:
  friend class AudioEngine;
  enum class State { Stopped, Playing, Paused };

  void Refresh();               // pushes settings to the backend voice
  void ReleaseVoice();          // the output is closing
  void HoldForPause(bool hold);  // global pause and resume
  State CurrentState() const;   // notices a clip that has played out

  AudioClipPtr clip_;
  AudioClipPtr attached_;  // the clip on the backend voice, kept alive while attached
  bool loop_ = false;
  float volume_ = 1;
  float spatialBlend_ = 0;
  glm::vec3 position_{0};
  float pendingTime_ = 0;  // start offset for the next Play
  unsigned source_ = 0;
  mutable State state_ = State::Stopped;
  bool heldByPause_ = false;
};

}  // namespace hh
