#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_engine.h"

#include <atomic>
#include <filesystem>

namespace hh {
namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), pcm_(std::move(pcm)), id_(nextClipId++) {}

AudioClip::~AudioClip() { AudioEngine::Get().ForgetClip(id_); }

AudioClipPtr AudioClip::Load(const std::string& path, std::string* error) {
  WavResult wav = ReadWavFile(path);
  if (!wav.ok) {
    if (error) *error = wav.error;
    return nullptr;
  }
  return FromPcm(std::filesystem::path(path).stem().string(), std::move(wav.pcm));
}

AudioClipPtr AudioClip::FromPcm(std::string name, PcmData pcm) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
}

}  // namespace hh
