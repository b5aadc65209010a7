// Audio: clips, players and the one output they all mix into (the runtime's audio service).
// Built on OpenAL Soft; no backend header leaks out of this module. Outputs:
//   Device   - the system's audio device, for window runs; mixes on its own thread in real time.
//   Loopback - renders into memory on demand (headless runs and tests): playback advances only as
//              Render or Advance is called, so it follows the virtual clock exactly.
//   Silent   - no backend at all; every call works and nothing sounds (a machine without audio).
#pragma once

#include "engine/audio/audio_clip.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hh {

class AudioPlayer;

enum class AudioOutput { Device, Loopback, Silent };

const char* AudioOutputName(AudioOutput output);  // "device", "loopback", "silent"

class AudioEngine {
 public:
  static constexpr int kLoopbackRate = 44100;  // frames per second, stereo float
  static constexpr int kMaxOneShotVoices = 32;

  static AudioEngine& Get();

  // The one place that decides the output: the real device for a window run, loopback when headless.
  AudioOutput OpenForRun(bool headless);
  // Opens the given output (closing any open one). A device or loopback that cannot be opened falls
  // back to Silent with a warning; returns the output in use.
  AudioOutput Open(AudioOutput wanted);
  void Close();  // players keep their settings and go quiet
  AudioOutput Output() const { return output_; }
  bool Audible() const { return output_ != AudioOutput::Silent; }

  // Global pause of every player, one-shots included; what starts while paused waits for the resume.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // Global volume, 0..1, over every player.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  // The listener (normally the main camera). +Z forward, +Y up.
  void SetListener(const glm::vec3& position, const glm::quat& rotation);
  const glm::vec3& ListenerPosition() const { return listenerPosition_; }

  // Loopback only (empty otherwise): mixes the next frames and returns them as interleaved stereo.
  std::vector<float> Render(int frames);
  // Moves playback on by seconds: loopback renders and discards, other outputs do nothing.
  void Advance(double seconds);
  int SampleRate() const { return output_ == AudioOutput::Loopback ? kLoopbackRate : 0; }
  // Loopback only: from now on keeps what is rendered (at most kMaxRecordedSeconds), as 16-bit
  // stereo, until TakeRecording hands it over and stops.
  static constexpr int kMaxRecordedSeconds = 600;
  void StartRecording();
  PcmData TakeRecording();

  int ActiveOneShots() const;  // hidden voices currently sounding or paused

  // Called by a clip's destructor: releases its device copy.
  void ForgetClip(uint64_t clipId);

 private:
  friend class AudioPlayer;
  struct OneShot {
    unsigned source = 0;
    const AudioPlayer* owner = nullptr;
    AudioClipPtr clip;  // keeps the buffer alive while attached
    float volumeScale = 1;
    bool heldByPause = false;  // paused by the global pause, to resume with it
    bool heldByOwner = false;  // paused by its owner's Pause
  };

  AudioEngine() = default;
  ~AudioEngine();

  unsigned BufferFor(const AudioClip& clip);  // 0 when silent
  unsigned NewSource();
  void Register(AudioPlayer* player);
  void Unregister(AudioPlayer* player);
  // One-shots of a player, routed through the pool so callers never see extra sources.
  void StartOneShot(const AudioPlayer& owner, const AudioClipPtr& clip, float volumeScale);
  void PauseOneShots(const AudioPlayer& owner, bool pause);
  void StopOneShots(const AudioPlayer& owner);
  void RefreshOneShots(const AudioPlayer& owner);
  bool OneShotsSounding(const AudioPlayer& owner);
  void ReapFinished();  // returns played-out voices to the pool
  unsigned PooledSource();
  void StopVoice(OneShot& voice);  // back to the pool
  void ApplySpatial(unsigned source, float spatialBlend, const glm::vec3& position) const;
  void PumpStreams();  // tops up every streaming player's queue
  static constexpr int kRenderChunk = 4096;  // frames rendered between two top-ups (93 ms)

  AudioOutput output_ = AudioOutput::Silent;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  double renderCarry_ = 0;   // fraction of a frame not yet rendered by Advance
  bool paused_ = false;
  float volume_ = 1;
  glm::vec3 listenerPosition_{0};
  glm::quat listenerRotation_{1, 0, 0, 0};
  std::unordered_map<uint64_t, unsigned> buffers_;  // clip id -> buffer
  std::vector<AudioPlayer*> players_;
  std::vector<OneShot> oneShots_;
  std::vector<unsigned> freeSources_;  // the pool's idle voices
  std::vector<float> scratch_;         // Advance renders into it
  bool recording_ = false;
  PcmData recorded_;
  void Record(const float* interleaved, int frames);
};

}  // namespace hh
