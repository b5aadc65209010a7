// Loopback output for tests: clips of known level and measurements of rendered sound.
#pragma once

#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hh::test {

// A mono clip holding one constant sample value: its rendered level is easy to predict and to add up.
inline AudioClipPtr LevelClip(float seconds, int16_t value = 8000, std::string name = "level") {
  PcmData pcm{.sampleRate = 22050, .channels = 1};
  pcm.samples.assign(static_cast<size_t>(seconds * pcm.sampleRate), value);
  return AudioClip::FromPcm(std::move(name), std::move(pcm));
}

struct Level {
  float left = 0, right = 0;
  float Both() const { return (left + right) / 2; }
};

// Mean absolute sample value of each channel over the next `seconds` of output.
inline Level Listen(float seconds) {
  const int frames = static_cast<int>(seconds * AudioEngine::kLoopbackRate);
  const std::vector<float> out = AudioEngine::Get().Render(frames);
  Level level;
  for (int i = 0; i < frames; ++i) {
    level.left += std::fabs(out[2 * i]);
    level.right += std::fabs(out[2 * i + 1]);
  }
  if (frames > 0) {
    level.left /= frames;
    level.right /= frames;
  }
  return level;
}

inline constexpr float kSilence = 1e-4f;

class Loopback : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(AudioEngine::Get().Open(AudioOutput::Loopback), AudioOutput::Loopback); }
  void TearDown() override { AudioEngine::Get().Close(); }
};

}  // namespace hh::test
