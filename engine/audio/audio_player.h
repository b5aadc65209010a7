// AudioPlayer: one playing sound with its clip, loop, volume and placement, plus overlapping one-shots
// that borrow hidden voices from the engine's pool. Works whatever the engine's output; with no
// output it keeps its settings and reports not playing. A streamed clip (AudioClip::Streams) is
// decoded a quarter of a second at a time into a short queue that the engine tops up (Pump).
#pragma once

#include "engine/audio/audio_clip.h"

#include <glm/glm.hpp>

#include <array>
#include <deque>
#include <memory>

namespace hh {

class VorbisReader;

class AudioPlayer {
 public:
  AudioPlayer();
  ~AudioPlayer();  // out of line: the stream's reader is incomplete here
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
  // Streaming: starts the queue at a frame, refills what has been played, and lets it go.
  bool StartStream(int frame);
  void Pump();
  bool QueuePiece(unsigned buffer);
  void EndStream();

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
  std::unique_ptr<VorbisReader> reader_;  // while a streamed clip plays
  std::array<unsigned, 4> pieces_{};      // the stream's buffers
  std::deque<int> queuedFrom_;            // first frame (within the clip) of each queued piece
  int readAt_ = 0;                        // the next frame the reader gives
  bool streamEnded_ = false;              // a clip that does not loop has been read to its end
};

}  // namespace hh
