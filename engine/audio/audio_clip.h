// AudioClip: a sound held in memory as 16-bit PCM, shared by every source that plays it. The device
// copy (a buffer of the audio backend) is made on first play and dropped with the clip or the device.
#pragma once

#include "engine/audio/wav.h"

#include <cstdint>
#include <memory>
#include <string>

namespace hh {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  AudioClip(std::string name, PcmData pcm);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The clip's name is the file name without folder and extension ("click" for sounds/click.wav).
  // On failure returns null and, when error is given, says why; nothing is cached then.
  static AudioClipPtr Load(const std::string& path, std::string* error = nullptr);
  static AudioClipPtr FromPcm(std::string name, PcmData pcm);

  const std::string& Name() const { return name_; }
  const PcmData& Pcm() const { return pcm_; }
  float Length() const { return static_cast<float>(pcm_.Seconds()); }  // seconds
  uint64_t Id() const { return id_; }

 private:
  std::string name_;
  PcmData pcm_;
  uint64_t id_;
};

}  // namespace hh
