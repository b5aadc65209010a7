/*
 * Checks Ogg Vorbis support from the compressed bytes up to the sound a player makes. The first
 * tests work on bytes alone: they read a clip from the clip library's directory, probe it, decode
 * it and compare the two answers, then feed in streams that must be refused with a reason. The
 * fixture tests load clips through AudioClip and play them with an AudioPlayer. There, Listen
 * moves playback on as well as measuring loudness, so the order and length of the Listen calls
 * decide what time the player should show.
 */
#include "engine/audio/vorbis.h"

#include "engine/audio/audio_player.h"
#include "engine/audio/clip_library.h"
#include "tests/engine/audio/loopback_fixture.h"
#include "tests/support/per_process.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hh::test {
namespace {

// A path that cannot be opened gives an empty vector and no error, so a missing clip shows up in
// the caller's first check on the bytes.
std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The compressed clips the build makes, with their channels and length in seconds.
struct Shipped {
  const char* name;
  int channels;
  float seconds;
};
constexpr Shipped kCompressed[] = {
    {"main_menu_music", 2, 24}, {"gameplay_music", 2, 32}, {"chase_music", 2, 8},   {"ambience_yard", 2, 16},
    {"ambience_house", 2, 16},  {"car_drive_away", 1, 6},  {"flame_loop", 1, 4},    {"catch", 2, 1.8f},
    {"heard_sting", 2, 1.6f},   {"lost_sting", 2, 2.4f},   {"heartbeat", 2, 0.6f},  {"dog_bark", 1, 1.6f},
    {"flame_burst", 1, 1.8f},   {"door_open_1", 1, 1.4f},  {"door_open_2", 1, 1.4f},
};

TEST(Vorbis, EveryShippedStreamDecodesWholeAt44100WithoutClipping) {
  for (const Shipped& s : kCompressed) {
    const std::vector<uint8_t> bytes = Bytes(ClipLibrary::Directory() / (std::string(s.name) + ".ogg"));
    const VorbisInfo info = ProbeVorbis(bytes);
    ASSERT_TRUE(info.ok) << s.name << ": " << info.error;
    const WavResult decoded = DecodeVorbis(bytes);
    ASSERT_TRUE(decoded.ok) << s.name << ": " << decoded.error;
    EXPECT_EQ(decoded.pcm.sampleRate, 44100) << s.name;
    EXPECT_EQ(decoded.pcm.channels, s.channels) << s.name;
    // The probe and the full decode must agree on the frame count, since the probe's figure is
    // given without the samples to check it against.
    EXPECT_EQ(decoded.pcm.Frames(), info.frames) << s.name;
    // At 44100 Hz the tolerance of 0.01 s is 441 frames.
    EXPECT_NEAR(decoded.pcm.Seconds(), s.seconds, 0.01) << s.name;
    const auto [low, high] = std::minmax_element(decoded.pcm.samples.begin(), decoded.pcm.samples.end());
    // Samples that reach full scale count as clipped, so the peaks must stay strictly inside the
    // 16-bit limits on both sides.
    EXPECT_GT(*low, -32767) << s.name << " clips";
    EXPECT_LT(*high, 32767) << s.name << " clips";
    EXPECT_GT(*high, 3000) << s.name << " is nearly silent";
    // 8-bit PCM takes one byte a sample, so the sample count over all channels is the size in
    // bytes to beat.
    EXPECT_LT(bytes.size(), decoded.pcm.samples.size()) << s.name << " is not smaller than 8-bit PCM";
  }
}

TEST(Vorbis, BadStreamsAreRefusedWithAReason) {
  const std::vector<uint8_t> real = Bytes(ClipLibrary::Directory() / "heartbeat.ogg");
  // Guards the 60-byte slice taken below: a short or missing file would put its end iterator past
  // the data.
  ASSERT_GT(real.size(), 200u);
  std::vector<uint8_t> wav = EncodeWav(PcmData{.sampleRate = 22050, .channels = 1, .samples = {1, 2, 3}});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "empty"},
      {"a WAV file", wav, "not an Ogg Vorbis stream"},
      {"noise", std::vector<uint8_t>(4000, 0x5a), "not an Ogg Vorbis stream"},
      {"headers cut short", std::vector<uint8_t>(real.begin(), real.begin() + 60), "not an Ogg Vorbis stream"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ProbeVorbis(c.bytes).ok) << c.what;
    const WavResult r = DecodeVorbis(c.bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(Vorbis, AFileThatIsNotVorbisLoadsNothingAndNamesThePath) {
  const auto dir = std::filesystem::temp_directory_path() / hh::testing::PerProcess("hh_vorbis_test");
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "broken.ogg").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(path) << "not a stream";
  std::string error;
  EXPECT_FALSE(AudioClip::Load(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

class VorbisPlayback : public Loopback {
 protected:
  static AudioClipPtr Shipped(const char* name) {
    std::string error;
    AudioClipPtr clip = AudioClip::Load((ClipLibrary::Directory() / (std::string(name) + ".ogg")).string(), &error);
    // This has to be EXPECT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. A failed load therefore still hands back a null clip.
    EXPECT_TRUE(clip) << error;
    return clip;
  }
  // The quietest of the 20 ms windows over the next `seconds`: zero where a gap is.
  static float QuietestWindow(float seconds) {
    // Starts at full scale so that the first window replaces it. An average over the whole span
    // would hide a short dropout, while the minimum of many short windows shows it: 2.5 s is about
    // 125 of them.
    float quietest = 1;
    for (float t = 0; t < seconds; t += 0.02f) quietest = std::min(quietest, Listen(0.02f).Both());
    return quietest;
  }
};

TEST_F(VorbisPlayback, ACompressedClipKeepsOnlyItsBytesAndTheLongOnesStream) {
  AudioClipPtr music = Shipped("gameplay_music");
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->Compressed());
  EXPECT_TRUE(music->Streams());
  EXPECT_EQ(music->Name(), "gameplay_music");
  EXPECT_NEAR(music->Length(), 32.0f, 0.01f);
  AudioClipPtr sting = Shipped("heard_sting");
  ASSERT_TRUE(sting);
  EXPECT_TRUE(sting->Compressed());
  EXPECT_FALSE(sting->Streams()) << "short clips are decoded whole for the device";
  AudioPlayer player;
  player.SetClip(sting);
  player.Play();
  EXPECT_GT(Listen(0.2f).Both(), 0.005f);
}

// Starting one second before the end of a 32 s clip makes the 2.5 s of listening cross the seam:
// 31 + 2.5 - 32 leaves the player at 1.5 s.
TEST_F(VorbisPlayback, StreamedMusicPlaysOnWithoutAGapAndLoopsRoundOnTime) {
  AudioPlayer player;
  player.SetClip(Shipped("gameplay_music"));
  player.SetLoop(true);
  player.SetTime(31.0f);
  player.Play();
  EXPECT_NEAR(player.Time(), 31.0f, 0.01f);
  EXPECT_GT(QuietestWindow(2.5f), 0.002f) << "the stream ran dry or the loop's seam gaped";
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_NEAR(player.Time(), 1.5f, 0.03f);
  player.SetTime(20.0f);  // jumps while playing
  Listen(0.5f);
  EXPECT_NEAR(player.Time(), 20.5f, 0.03f);
  player.Pause();
  // Half a second passes while paused, and the time must still be 20.5, where the pause found it.
  Listen(0.5f);
  EXPECT_NEAR(player.Time(), 20.5f, 0.03f);
  EXPECT_LT(Listen(0.1f).Both(), kSilence);
  player.UnPause();
  EXPECT_GT(Listen(0.1f).Both(), 0.002f);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_LT(Listen(0.1f).Both(), kSilence);
}

TEST_F(VorbisPlayback, AStreamedClipThatDoesNotLoopEndsAtItsEnd) {
  AudioPlayer player;
  AudioClipPtr car = Shipped("car_drive_away");
  ASSERT_TRUE(car && car->Streams());
  player.SetClip(car);
  // One second of the 6 s clip is left. The two listens below take 1.2 s, so the first hears the
  // tail and the second runs past the end.
  player.SetTime(5.0f);
  player.Play();
  EXPECT_GT(Listen(0.2f).Both(), 1e-4f);
  Listen(1.0f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_LT(Listen(0.1f).Both(), kSilence);
  player.Play();  // and plays again from the start
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_GT(Listen(0.5f).Both(), 1e-3f);
}

}  // namespace
}  // namespace hh::test
