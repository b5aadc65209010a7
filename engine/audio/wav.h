// WAV encoding and decoding of 16-bit PCM, mono or stereo. Used by clip loading and by the sound
// generator; depends on std only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hh {

struct PcmData {
  int sampleRate = 0;          // frames per second
  int channels = 0;            // 1 or 2
  std::vector<int16_t> samples;  // interleaved when stereo

  int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

struct WavResult {
  bool ok = false;
  std::string error;  // set when !ok
  PcmData pcm;
};

// Accepts RIFF/WAVE with a PCM "fmt " chunk (format 1, or extensible with PCM subformat), 16 bits,
// 1 or 2 channels, and a "data" chunk; other chunks are skipped.
WavResult DecodeWav(std::span<const uint8_t> bytes);
WavResult ReadWavFile(const std::string& path);

std::vector<uint8_t> EncodeWav(const PcmData& pcm);
// Writes to a temporary file beside the target and renames it over, so no half-written file remains.
bool WriteWavFile(const std::string& path, const PcmData& pcm, std::string* error);

}  // namespace hh
