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
    EXPECT_EQ(decoded.pcm.Frames(), info.frames) << s.name;
    EXPECT_NEAR(decoded.pcm.Seconds(), s.seconds, 0.01) << s.name;
    const auto [low, high] = std::minmax_element(decoded.pcm.samples.begin(), decoded.pcm.samples.end());
    EXPECT_GT(*low, -32767) << s.name << " clips";
    EXPECT_LT(*high, 32767) << s.name << " clips";
    EXPECT_GT(*high, 3000) << s.name << " is nearly silent";
    EXPECT_LT(bytes.size(), decoded.pcm.samples.size()) << s.name << " is not smaller than 8-bit PCM";
  }
}

TEST(Vorbis, BadStreamsAreRefusedWithAReason) {
  const std::vector<uint8_t> real = Bytes(ClipLibrary::Directory() / "heartbeat.ogg");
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
  std::ofstream(path) << "not a stream";
  std::string error;
  EXPECT_FALSE(AudioClip::Load(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

using VorbisPlayback = Loopback;

TEST_F(VorbisPlayback, ACompressedClipKeepsOnlyItsBytesAndSounds) {
  std::string error;
  AudioClipPtr clip = AudioClip::Load((ClipLibrary::Directory() / "gameplay_music.ogg").string(), &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_TRUE(clip->Compressed());
  EXPECT_EQ(clip->Name(), "gameplay_music");
  EXPECT_NEAR(clip->Length(), 32.0f, 0.01f);
  AudioPlayer player;
  player.SetClip(clip);
  player.Play();
  Listen(1.0f);
  const Level level = Listen(1.0f);
  EXPECT_GT(level.left, 0.005f);
  EXPECT_GT(level.right, 0.005f);
  EXPECT_NEAR(player.Time(), 2.0f, 0.02f);
}

}  // namespace
}  // namespace hh::test
