/*
 * Turns WAV and Ogg Vorbis data into shared, read-only clips. Load picks the reader by extension
 * and ends in FromPcm or FromVorbis, which build the clip. Each clip takes a fresh id, under which
 * AudioEngine files its device buffer, and the destructor gives that id back so the buffer goes
 * too.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/vorbis.h"
#include "engine/platform/atomic_file.h"

#include <atomic>
#include <filesystem>

namespace hh {
namespace {
// Ids count up and are not reused, so a buffer filed under a dead clip's id can't be mistaken for
// a new clip's.
std::atomic<uint64_t> nextClipId{1};
}

// The rate, channels and frames are read from the member pcm_, which is declared, and so filled,
// before them; the parameter is already moved from.
AudioClip::AudioClip(std::string name, PcmData pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)), sampleRate_(pcm_.sampleRate), channels_(pcm_.channels),
      frames_(pcm_.Frames()), id_(nextClipId++) {}

AudioClip::AudioClip(std::string name, std::vector<uint8_t> vorbis, int sampleRate, int channels, int frames)
    : name_(std::move(name)), vorbis_(std::move(vorbis)), sampleRate_(sampleRate), channels_(channels),
      frames_(frames), id_(nextClipId++) {}

AudioClip::~AudioClip() { AudioEngine::Get().ForgetClip(id_); }

AudioClipPtr AudioClip::Load(const std::string& path, std::string* error) {
  const std::filesystem::path file(path);
  if (file.extension() != ".ogg") {
    WavResult wav = ReadWavFile(path);
    if (!wav.ok) {
      if (error) *error = wav.error;
      return nullptr;
    }
    return FromPcm(file.stem().string(), std::move(wav.pcm));
  }
  // One read of the whole file rather than a byte-wise stream read; the first screen loads every clip.
  std::string data, why;
  if (!ReadWholeFile(path, data, why)) {
    if (error) *error = "cannot open " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes(data.begin(), data.end());
  AudioClipPtr clip = FromVorbis(file.stem().string(), std::move(bytes), &why);
  if (!clip && error) *error = path + ": " + why;
  return clip;
}

AudioClipPtr AudioClip::FromPcm(std::string name, PcmData pcm) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
}

AudioClipPtr AudioClip::FromVorbis(std::string name, std::vector<uint8_t> bytes, std::string* error) {
  const VorbisInfo info = ProbeVorbis(bytes);
  if (!info.ok) {
    if (error) *error = info.error;
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(bytes), info.sampleRate, info.channels,
                                           info.frames);
}

void AudioClip::WithPcm(const std::function<void(const PcmData&)>& use) const {
  if (!Compressed()) {
    use(pcm_);
    return;
  }
  const WavResult decoded = DecodeVorbis(vorbis_);
  if (decoded.ok) use(decoded.pcm);
}

float AudioClip::Length() const {
  // A rate of 0 gives length 0 instead of a division by zero; 66150 frames at 44100 make 1.5
  // seconds.
  return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(frames_) / sampleRate_) : 0.0f;
}

}  // namespace hh
