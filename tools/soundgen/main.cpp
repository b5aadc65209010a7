// soundgen OUTPUT_DIR: writes every clip of the game into OUTPUT_DIR, the interface's clicks as 16-bit WAV and
// everything else as Ogg Vorbis. The sounds are synthesized, so the same program always writes the same bytes.
#include "engine/audio/wav.h"
#include "tools/soundgen/clips.h"
#include "tools/soundgen/vorbis_writer.h"

#include <cstdio>
#include <filesystem>

namespace {

bool Write(const std::filesystem::path& dir, const soundgen::ClipRecipe& clip, std::string* error) {
  soundgen::Sound sound = clip.make();
  if (clip.format != soundgen::Format::Wav) {
    const float quality = clip.format == soundgen::Format::VorbisBed ? soundgen::kVorbisBedQuality : soundgen::kVorbisQuality;
    return soundgen::WriteVorbisFile((dir / (std::string(clip.name) + ".ogg")).string(), sound, quality, error);
  }
  const hh::PcmData pcm{.sampleRate = soundgen::kRate, .channels = sound.channels, .samples = std::move(sound.samples)};
  return hh::WriteWavFile((dir / (std::string(clip.name) + ".wav")).string(), pcm, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  for (const soundgen::ClipRecipe& clip : soundgen::kClips) {
    std::string error;
    if (!Write(dir, clip, &error)) {
      std::fprintf(stderr, "soundgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
