// The sound of a whole headless run, as --record-audio writes it: what the loopback output mixed.
#include "engine/audio/wav.h"
#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The quit comes 2 s after the menu scene, which fixes the expected length of the recording and
// leaves time to measure the music.
const char* kToTheMenu = R"([
  {"until": {"type": "scene", "name": "MainMenu"}, "timeout": 15},
  {"wait": 2, "quit": true}])";

// Mean absolute level of both channels between two moments of the recording, 0..1.
double LevelBetween(const hh::PcmData& pcm, double from, double to) {
  // Samples alternate left and right, hence the 2. Cutting to whole frames before doubling keeps
  // the index on a left sample: 1.5 s at 44100 Hz is frame 66150, index 132300.
  const auto first = static_cast<size_t>(from * pcm.sampleRate) * 2;
  const auto last = std::min(pcm.samples.size(), static_cast<size_t>(to * pcm.sampleRate) * 2);
  double sum = 0;
  for (size_t i = first; i < last; ++i) sum += std::abs(pcm.samples[i]) / 32768.0;
  // A span that is empty or lies past the end of the recording gives 0 instead of dividing by
  // zero.
  return last > first ? sum / static_cast<double>(last - first) : 0.0;
}

TEST(RecordedSound, AHeadlessRunWritesWhatItSoundedLikeAndSaysWhenItCannot) {
  e2e::DataDir data;
  const std::string file = (data.Path() / "run.wav").string();
  auto run = e2e::Run(data, kToTheMenu, {"--record-audio", file});
  ASSERT_EQ(run.status, 0) << run.errors;
  const double menu = run.TimeOf({{"type", "scene"}, {"name", "MainMenu"}});
  ASSERT_GT(menu, 0);
  const hh::WavResult wav = hh::ReadWavFile(file);
  ASSERT_TRUE(wav.ok) << wav.error;
  EXPECT_EQ(wav.pcm.sampleRate, 44100);
  EXPECT_EQ(wav.pcm.channels, 2);
  // The recording starts with the run, not with the menu: a menu at 3 s means about 5 s of sound.
  EXPECT_NEAR(wav.pcm.Seconds(), menu + 2, 0.1);
  EXPECT_LT(LevelBetween(wav.pcm, 0, menu - 0.1), 1e-4) << "the first screen is quiet";
  EXPECT_GT(LevelBetween(wav.pcm, menu + 0.5, menu + 1.9), 0.01) << "the menu's music is not in the recording";
  const auto [low, high] = std::minmax_element(wav.pcm.samples.begin(), wav.pcm.samples.end());
  // A sample that reaches either limit counts as clipped, so the mix has to stay strictly inside
  // them.
  EXPECT_GT(*low, -32767) << "the mix clips";
  EXPECT_LT(*high, 32767) << "the mix clips";

  // The parent folders do not exist, so the file cannot be created, and the run must report that
  // through its status and its error text.
  auto refused = e2e::Run(data, kToTheMenu, {"--record-audio", (data.Path() / "no" / "such" / "dir.wav").string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.errors.find("cannot write the run's sound"), std::string::npos) << refused.errors;
}

}  // namespace
