// AudioClip: a sound shared by every source that plays it, held as 16-bit PCM or, for the long ones,
// as the Ogg Vorbis bytes it came from (a tenth of the size). A compressed clip is decoded whole
// whenever the device needs its samples, except the longest (music, beds), which players decode
// piece by piece as they play (Streams). The device copy of a whole clip (a buffer of the audio
// backend) is made on first play and dropped with the clip or the device.
#pragma once

#include "engine/audio/wav.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hh {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  AudioClip(std::string name, PcmData pcm);
  AudioClip(std::string name, std::vector<uint8_t> vorbis, int sampleRate, int channels, int frames);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // A ".ogg" file is read as Ogg Vorbis, anything else as WAV. The clip's name is the file name
  // without folder and extension ("click" for sounds/click.wav).
  // On failure returns null and, when error is given, says why; nothing is cached then.
  static AudioClipPtr Load(const std::string& path, std::string* error = nullptr);
  static AudioClipPtr FromPcm(std::string name, PcmData pcm);
  // Null, with error set when given, for bytes that are not a playable Vorbis stream.
  static AudioClipPtr FromVorbis(std::string name, std::vector<uint8_t> bytes, std::string* error = nullptr);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  bool Compressed() const { return !vorbis_.empty(); }
  static constexpr float kStreamedAbove = 5.0f;  // seconds: longer compressed clips are streamed
  bool Streams() const { return Compressed() && Length() > kStreamedAbove; }
  std::span<const uint8_t> CompressedBytes() const { return vorbis_; }
  int Frames() const { return frames_; }
  // Hands the samples to use: the held ones, or a compressed clip's freshly decoded (and dropped
  // after). Does not call use when a compressed clip's bytes no longer decode.
  void WithPcm(const std::function<void(const PcmData&)>& use) const;
  float Length() const;  // seconds
  uint64_t Id() const { return id_; }

 private:
  std::string name_;
  PcmData pcm_;                  // empty when compressed
  std::vector<uint8_t> vorbis_;  // empty when held as PCM
  int sampleRate_ = 0;
  int channels_ = 0;
  int frames_ = 0;
  uint64_t id_;
};

}  // namespace hh
