/*
 * Mixes the registered players and a capped set of one-shot voices through one OpenAL context,
 * which Open creates and Close tears down. A clip's samples are uploaded on first play into a
 * buffer kept under the clip's id until the clip dies or the output closes. One-shot sources
 * circulate: StartOneShot takes one from the pool and StopVoice puts it back. On loopback, Render
 * and Advance drive time: they top up streams, mix a piece, pass it to Record and then reap
 * finished voices. Volume, pause and listener are stored even while silent.
 */
#include "engine/audio/audio_engine.h"

#include "engine/audio/audio_player.h"
#include "engine/platform/log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace hh {
namespace {

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

constexpr float kReferenceDistance = 1.0f;  // metres at which a 3D sound is at full volume
constexpr float kMaxDistance = 500.0f;      // metres beyond which it fades no further

// Standard error sent to /dev/null while alive. Opening the sound device on a machine without one
// makes the sound libraries print their own error lines (nine on a box with no card); the game says
// once, itself, that it runs silent. Used only at start-up, before any other thread logs.
class QuietStderr {
 public:
  QuietStderr() {
    // Flushing first sends text already buffered to the real standard error rather than to
    // /dev/null.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // Redirects only if the original was saved, since otherwise the destructor could not bring it
    // back.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Anything still buffered from the quiet spell must leave while standard error points at
    // /dev/null.
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

const char* AudioOutputName(AudioOutput output) {
  switch (output) {
    case AudioOutput::Device: return "device";
    case AudioOutput::Loopback: return "loopback";
    case AudioOutput::Silent: return "silent";
  }
  return "silent";
}

AudioEngine& AudioEngine::Get() {
  static AudioEngine engine;
  return engine;
}

AudioEngine::~AudioEngine() { Close(); }

AudioOutput AudioEngine::OpenForRun(bool headless) {
  return Open(headless ? AudioOutput::Loopback : AudioOutput::Device);
}

AudioOutput AudioEngine::Open(AudioOutput wanted) {
  // Any earlier output goes first, so its sources and buffers are deleted while their own context
  // is still current.
  Close();
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // On a device the limiter keeps a full mix (music, chase, stings, steps close by) from clipping.
  // Loopback mixes in floating point, where nothing clips, and stays unlimited: what a test renders
  // follows its sources at once, with no limiter's look-ahead.
  if (wanted == AudioOutput::Device) {
    QuietStderr quiet;
    device = alcOpenDevice(nullptr);
    // A device without the limiter (the browser's) refuses the attribute: it gets none.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    const bool limiter = device && alcIsExtensionPresent(device, "ALC_SOFT_output_limiter");
    if (device) context = alcCreateContext(device, limiter ? attributes : nullptr);
  } else if (wanted == AudioOutput::Loopback) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) device = alcLoopbackOpenDeviceSOFT(nullptr);
    // If the format is refused, the context stays null and the fallback below closes the device.
    if (device && alcIsRenderFormatSupportedSOFT(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
      const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                   ALC_FREQUENCY, kLoopbackRate, ALC_HRTF_SOFT, ALC_FALSE,
                                   ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
      context = alcCreateContext(device, attributes);
    }
  }
  if (wanted != AudioOutput::Silent && (!context || !alcMakeContextCurrent(context))) {
    Log::Warning(wanted == AudioOutput::Device
                     ? std::string("Audio: no sound device could be opened; the game runs silent")
                     : std::string("Audio: cannot open the ") + AudioOutputName(wanted) + " output; running silent");
    // The context goes before its device, because OpenAL will not close a device that still has
    // contexts.
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    wanted = AudioOutput::Silent;
    context = nullptr;
    device = nullptr;
  }
  device_ = device;
  context_ = context;
  output_ = wanted;
  renderCarry_ = 0;
  if (Audible()) {
    // Gain falls with distance: at OpenAL's default rolloff a sound 10 metres away plays at 0.1 of
    // its volume. The clamp holds it at full volume inside the reference distance and stops the
    // fade at the maximum distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, volume_);
    for (AudioPlayer* player : players_) player->Refresh();
  }
  return output_;
}

void AudioEngine::Close() {
  if (!Audible()) return;
  // StopVoice moves each source into the free pool, so deleting the pool next covers the one-shots
  // as well. Buffers follow only after the players release their voices, since OpenAL refuses to
  // delete a buffer that is attached to a source.
  for (OneShot& voice : oneShots_) StopVoice(voice);
  oneShots_.clear();
  if (!freeSources_.empty()) alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
  freeSources_.clear();
  for (AudioPlayer* player : players_) player->ReleaseVoice();
  for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Context(context_));
  alcCloseDevice(Device(device_));
  context_ = nullptr;
  device_ = nullptr;
  output_ = AudioOutput::Silent;
}

void AudioEngine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (AudioPlayer* player : players_) player->HoldForPause(paused);
  if (!Audible()) return;
  for (OneShot& voice : oneShots_) {
    if (paused) {
      ALint state = AL_STOPPED;
      alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
      // Only a playing voice is marked. A finished one must not be, or alSourcePlay would replay
      // it from its start at the resume.
      if (state == AL_PLAYING && !voice.heldByOwner) {
        alSourcePause(voice.source);
        voice.heldByPause = true;
      }
    } else if (voice.heldByPause) {
      voice.heldByPause = false;
      // A voice its owner also paused stays paused until PauseOneShots releases it.
      if (!voice.heldByOwner) alSourcePlay(voice.source);
    }
  }
}

void AudioEngine::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Audible()) alListenerf(AL_GAIN, volume_);
}

void AudioEngine::SetListener(const glm::vec3& position, const glm::quat& rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  if (!Audible()) return;
  // Voices are positioned relative to the listener, so when it moves each of them needs a new
  // position, even if its player stood still.
  for (AudioPlayer* player : players_) player->Refresh();
  for (OneShot& voice : oneShots_) ApplySpatial(voice.source, voice.owner->SpatialBlend(), voice.owner->Position());
}

std::vector<float> AudioEngine::Render(int frames) {
  if (output_ != AudioOutput::Loopback || frames <= 0) return {};
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int done = 0; done < frames; done += kRenderChunk) {  // streams are topped up between pieces
    PumpStreams();
    // The last piece may be shorter: 10000 frames are mixed as 4096, 4096 and 1808.
    const int count = std::min(kRenderChunk, frames - done);
    alcRenderSamplesSOFT(Device(device_), out.data() + 2 * done, count);
    Record(out.data() + 2 * done, count);
  }
  ReapFinished();
  return out;
}

void AudioEngine::Advance(double seconds) {
  if (Audible()) PumpStreams();  // a device plays on by itself: its streams are topped up each frame
  if (output_ != AudioOutput::Loopback || seconds <= 0) return;
  // Only whole frames can be mixed, so the fraction is carried over; dropping it would let
  // playback fall behind the clock. Two steps of 0.016 s are 705.6 frames each: the first renders
  // 705 and carries 0.6, the second has 706.2, renders 706 and carries 0.2.
  const double exact = seconds * kLoopbackRate + renderCarry_;
  const auto frames = static_cast<int>(std::floor(exact));
  renderCarry_ = exact - frames;
  scratch_.resize(kRenderChunk * 2);
  for (int left = frames; left > 0; left -= kRenderChunk) {
    PumpStreams();
    alcRenderSamplesSOFT(Device(device_), scratch_.data(), std::min(left, kRenderChunk));
    Record(scratch_.data(), std::min(left, kRenderChunk));
  }
  ReapFinished();
}

void AudioEngine::PumpStreams() {
  for (AudioPlayer* player : players_) player->Pump();
}

void AudioEngine::StartRecording() {
  recording_ = true;
  // Starting again discards whatever an earlier recording had kept.
  recorded_ = PcmData{.sampleRate = kLoopbackRate, .channels = 2};
}

PcmData AudioEngine::TakeRecording() {
  recording_ = false;
  return std::exchange(recorded_, PcmData{});
}

void AudioEngine::Record(const float* interleaved, int frames) {
  if (!recording_) return;
  // The cap is 600 * 44100 = 26460000 frames. Once it is reached, room is 0 and further sound is
  // dropped, while the recording stays on.
  const int room = kMaxRecordedSeconds * kLoopbackRate - recorded_.Frames();
  const int kept = std::clamp(frames, 0, room);
  // The float mix can go past full scale, so samples are clamped before conversion: 1.5 becomes
  // 32767 and 0.5 becomes 16384.
  for (int i = 0; i < 2 * kept; ++i)
    recorded_.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(interleaved[i], -1.0f, 1.0f) * 32767)));
}

int AudioEngine::ActiveOneShots() const { return static_cast<int>(oneShots_.size()); }

void AudioEngine::ForgetClip(uint64_t clipId) {
  auto it = buffers_.find(clipId);
  if (it == buffers_.end()) return;
  // Close empties the map, so a clip that outlives the output finds no entry and returns above.
  if (Audible()) alDeleteBuffers(1, &it->second);
  buffers_.erase(it);
}

unsigned AudioEngine::BufferFor(const AudioClip& clip) {
  if (!Audible()) return 0;
  if (auto it = buffers_.find(clip.Id()); it != buffers_.end()) return it->second;
  if (clip.SampleRate() <= 0 || (clip.Channels() != 1 && clip.Channels() != 2)) return 0;
  // Reading the error clears it, so the check after the upload sees only errors raised by this
  // load.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  bool filled = false;
  clip.WithPcm([&](const PcmData& pcm) {
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
    filled = true;
  });
  // A compressed clip that fails to decode leaves filled false. Failures are not cached, so the
  // next play tries again.
  if (!filled || alGetError() != AL_NO_ERROR) {
    if (buffer) alDeleteBuffers(1, &buffer);
    Log::Warning("Audio: cannot load clip " + clip.Name());
    return 0;
  }
  buffers_[clip.Id()] = buffer;
  return buffer;
}

unsigned AudioEngine::NewSource() {
  if (!Audible()) return 0;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  // OpenAL limits how many sources exist; when no more can be had, callers get 0 and must do
  // without.
  if (alGetError() != AL_NO_ERROR) return 0;
  alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
  alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
  return source;
}

void AudioEngine::Register(AudioPlayer* player) { players_.push_back(player); }

void AudioEngine::Unregister(AudioPlayer* player) {
  // One-shots hold a bare pointer to their owner, so they have to go before the player does.
  StopOneShots(*player);
  std::erase(players_, player);
}

void AudioEngine::StartOneShot(const AudioPlayer& owner, const AudioClipPtr& clip, float volumeScale) {
  if (!Audible() || !clip) return;
  const unsigned buffer = BufferFor(*clip);
  if (!buffer) return;
  // Reaping before the count keeps played-out voices from costing a sounding one its place.
  ReapFinished();
  if (static_cast<int>(oneShots_.size()) >= kMaxOneShotVoices) {  // the oldest voice makes way
    // The stopped voice's source lands in the pool, where PooledSource picks it up a few lines
    // down.
    StopVoice(oneShots_.front());
    oneShots_.erase(oneShots_.begin());
  }
  OneShot voice{.source = PooledSource(), .owner = &owner, .clip = clip, .volumeScale = std::max(volumeScale, 0.0f)};
  if (!voice.source) return;
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice.source, AL_GAIN, owner.Volume() * voice.volumeScale);
  ApplySpatial(voice.source, owner.SpatialBlend(), owner.Position());
  if (paused_) {
    voice.heldByPause = true;  // starts with the resume
  } else {
    alSourcePlay(voice.source);
  }
  oneShots_.push_back(std::move(voice));
}

void AudioEngine::PauseOneShots(const AudioPlayer& owner, bool pause) {
  for (OneShot& voice : oneShots_) {
    // Voices already in the wanted state are skipped, because alSourcePlay on a playing source
    // would start it over.
    if (voice.owner != &owner || voice.heldByOwner == pause) continue;
    voice.heldByOwner = pause;
    if (pause) alSourcePause(voice.source);
    else if (!voice.heldByPause) alSourcePlay(voice.source);
  }
}

void AudioEngine::StopOneShots(const AudioPlayer& owner) {
  std::erase_if(oneShots_, [&](OneShot& voice) {
    if (voice.owner != &owner) return false;
    StopVoice(voice);
    return true;
  });
}

void AudioEngine::RefreshOneShots(const AudioPlayer& owner) {
  for (OneShot& voice : oneShots_) {
    if (voice.owner != &owner) continue;
    // Each voice keeps its own scale, so a change of the owner's volume preserves the balance:
    // owner 0.5 and scale 0.4 give 0.2.
    alSourcef(voice.source, AL_GAIN, owner.Volume() * voice.volumeScale);
    ApplySpatial(voice.source, owner.SpatialBlend(), owner.Position());
  }
}

bool AudioEngine::OneShotsSounding(const AudioPlayer& owner) {
  // Finished voices are removed first so they don't count. One held by the global pause still
  // counts as sounding; one paused by its owner does not.
  ReapFinished();
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& voice) { return voice.owner == &owner && !voice.heldByOwner; });
}

void AudioEngine::ReapFinished() {
  std::erase_if(oneShots_, [&](OneShot& voice) {
    // A held voice is waiting to resume, so it keeps its source.
    if (voice.heldByPause || voice.heldByOwner) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return false;
    StopVoice(voice);
    return true;
  });
}

unsigned AudioEngine::PooledSource() {
  // The pool grows only when it is empty. A reused source keeps the distance settings from
  // NewSource, while StartOneShot sets its buffer, gain and position anew.
  if (freeSources_.empty()) return NewSource();
  const unsigned source = freeSources_.back();
  freeSources_.pop_back();
  return source;
}

void AudioEngine::StopVoice(OneShot& voice) {
  alSourceStop(voice.source);
  // Detach before dropping the clip: if this was the last reference, the clip's destructor deletes
  // the buffer at once, which OpenAL refuses while a source still uses it.
  alSourcei(voice.source, AL_BUFFER, 0);
  freeSources_.push_back(voice.source);
  voice.clip.reset();
}

void AudioEngine::ApplySpatial(unsigned source, float spatialBlend, const glm::vec3& position) const {
  // Every voice is placed relative to the listener: a blend of 0 sits on the listener (2D), a blend of
  // 1 at the true offset, in between part of the way. The backend's axes face -Z where ours face +Z.
  const glm::vec3 local = glm::inverse(listenerRotation_) * (position - listenerPosition_) * spatialBlend;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // With an unturned listener at the origin, a source at (0, 0, 10) and a blend of 0.5 is sent as
  // (0, 0, -5): straight ahead at half the distance, and so louder than at a blend of 1.
  alSource3f(source, AL_POSITION, local.x, local.y, -local.z);
}

}  // namespace hh
