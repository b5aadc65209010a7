// soundgen OUTPUT_DIR: writes every clip of the game as 16-bit mono WAV into OUTPUT_DIR.
// The sounds are synthesized, so the same program always writes the same bytes.
#include "engine/audio/wav.h"
#include "tools/soundgen/clips.h"
#include "tools/soundgen/synth.h"

#include <cstdio>
#include <filesystem>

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
    const hh::PcmData pcm{.sampleRate = soundgen::kRate, .channels = 1, .samples = clip.make()};
    std::string error;
    if (!hh::WriteWavFile((dir / clip.file).string(), pcm, &error)) {
      std::fprintf(stderr, "soundgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
