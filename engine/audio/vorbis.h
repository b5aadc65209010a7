// Ogg Vorbis decoding (music and the long clips are shipped compressed), over stb_vorbis. Gives the
// same record as the WAV reader: 16-bit PCM, mono or stereo. Depends on std and stb only.
#pragma once

#include "engine/audio/wav.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hh {

// What a stream holds, read from its headers without decoding it.
struct VorbisInfo {
  bool ok = false;
  std::string error;  // set when !ok
  int sampleRate = 0;
  int channels = 0;
  int frames = 0;
};

VorbisInfo ProbeVorbis(std::span<const uint8_t> bytes);
// Refuses streams of more than two channels, like the WAV reader.
WavResult DecodeVorbis(std::span<const uint8_t> bytes);

// Decodes a stream piece by piece, for music that plays without ever being whole in memory. The
// bytes must outlive it.
class VorbisReader {
 public:
  // Null when the bytes are not a stream DecodeVorbis would take.
  static std::unique_ptr<VorbisReader> Open(std::span<const uint8_t> bytes);
  ~VorbisReader();
  VorbisReader(const VorbisReader&) = delete;
  VorbisReader& operator=(const VorbisReader&) = delete;

  int Channels() const { return channels_; }
  // Up to `frames` frames, interleaved, from where it stands; fewer (0 at the end) when the stream ends.
  int Read(int16_t* out, int frames);
  bool Seek(int frame);  // false past the end

 private:
  explicit VorbisReader(void* decoder, int channels) : decoder_(decoder), channels_(channels) {}
  void* decoder_;  // stb_vorbis
  int channels_;
};

}  // namespace hh
