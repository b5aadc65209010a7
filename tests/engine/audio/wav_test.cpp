/*
 * Checks the WAV encoder and decoder against each other in memory, then through a file on disk.
 * One small stereo clip is the source for nearly everything: it is encoded and decoded back,
 * damaged in one place at a time to draw out each refusal, and written to a scratch directory to
 * be loaded as an AudioClip.
 */
#include "tests/support/scratch_dir.h"
#include "engine/audio/wav.h"

#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hh {
namespace {

// Six interleaved samples make three stereo frames, and they include both 16-bit extremes, so a
// lost sign or swapped byte would show.
PcmData Stereo() { return PcmData{.sampleRate = 22050, .channels = 2, .samples = {1, -1, 32767, -32768, 7, 8}}; }

TEST(Wav, EncodedPcmDecodesToTheSameSamples) {
  const WavResult r = DecodeWav(EncodeWav(Stereo()));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pcm.sampleRate, 22050);
  EXPECT_EQ(r.pcm.channels, 2);
  EXPECT_EQ(r.pcm.samples, Stereo().samples);
  EXPECT_EQ(r.pcm.Frames(), 3);
}

TEST(Wav, RefusesWhatItCannotPlayWithAReason) {
  // Overwrites bytes of a good file in place, so each case differs from a playable one in a single
  // header field. The offsets count from the start of the RIFF header: format tag at 20, channels
  // at 22, bits a sample at 34, and the data chunk's name at 36.
  auto patched = [](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> wav = EncodeWav(Stereo());
    std::copy(bytes.begin(), bytes.end(), wav.begin() + static_cast<long>(at));
    return wav;
  };
  std::vector<uint8_t> truncated = EncodeWav(Stereo());
  // The data chunk still declares 12 bytes but only 9 are left.
  truncated.resize(truncated.size() - 3);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"8-bit", patched(34, {8, 0}), "only 16-bit"},
      {"three channels", patched(22, {3, 0}), "only mono or stereo"},
      {"compressed", patched(20, {2, 0}), "not PCM"},
      {"cut short", truncated, "past the end"},
      {"no data", patched(36, {'j', 'u', 'n', 'k'}), "no data chunk"},
  };
  for (const Case& c : cases) {
    const WavResult r = DecodeWav(c.bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(Wav, FileRoundTripLeavesNoTemporaryAndNamesTheClip) {
  hh::testing::ScratchDir scratch("hh-wav-test");
  const auto& dir = scratch.Path();
  const std::string path = (dir / "click.wav").string();
  std::string error;
  ASSERT_TRUE(WriteWavFile(path, Stereo(), &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  AudioClipPtr clip = AudioClip::Load(path, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Name(), "click");
  EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 22050);
}

TEST(Wav, MissingFileNamesThePath) {
  std::string error;
  EXPECT_FALSE(AudioClip::Load("/nonexistent/none.wav", &error));
  EXPECT_NE(error.find("/nonexistent/none.wav"), std::string::npos);
}

}  // namespace
}  // namespace hh
