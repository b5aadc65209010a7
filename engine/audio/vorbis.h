// Ogg Vorbis decoding (music and the long clips are shipped compressed), over stb_vorbis. Gives the
// same record as the WAV reader: 16-bit PCM, mono or stereo. Depends on std and stb only.
#pragma once

#include "engine/audio/wav.h"

#include <cstdint>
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

}  // namespace hh
