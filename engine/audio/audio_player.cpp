/*
 * Drives one OpenAL source through play, pause, seek and stop, fed either by a whole clip's buffer
 * or by a queue of short decoded pieces. Play attaches the clip and picks the path; for a stream,
 * StartStream fills the queue, Pump recycles played buffers through QueuePiece, and EndStream
 * frees them. A non-null reader_ marks the streaming path. state_ holds what was asked for,
 * heldByPause_ lays the global pause over it, and CurrentState squares both with what OpenAL
 * reports. Pieces must be off the source before EndStream deletes them.
 */
#include "engine/audio/audio_player.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/vorbis.h"

#include <AL/al.h>

#include <algorithm>
#include <vector>

namespace hh {
namespace {

// At 44100 Hz a piece is 11025 frames, so the four buffers of a stream hold about one second.
constexpr double kPieceSeconds = 0.25;  // of a streamed clip, per queued buffer

}  // namespace

AudioPlayer::AudioPlayer() { AudioEngine::Get().Register(this); }

AudioPlayer::~AudioPlayer() {
  ReleaseVoice();
  AudioEngine::Get().Unregister(this);
}

void AudioPlayer::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  // Stop also clears pendingTime_, so a start time set for the old clip does not carry over to the
  // new one.
  Stop();
  clip_ = std::move(clip);
}

void AudioPlayer::SetLoop(bool loop) {
  loop_ = loop;
  // A stream takes up the new value when QueuePiece next reaches the clip's end; pieces already
  // queued play as decoded.
  if (source_) alSourcei(source_, AL_LOOPING, loop_ && !reader_ ? AL_TRUE : AL_FALSE);
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Refresh();
}

void AudioPlayer::SetSpatialBlend(float blend) {
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
  Refresh();
}

void AudioPlayer::SetPosition(const glm::vec3& world) {
  if (world == position_) return;
  position_ = world;
  Refresh();
}

void AudioPlayer::Play() {
  AudioEngine& engine = AudioEngine::Get();
  // Read before Stop, which zeroes it.
  const float startAt = pendingTime_;
  Stop();
  if (!clip_ || !engine.Audible()) return;
  if (!source_) source_ = engine.NewSource();
  if (!source_) return;
  attached_ = clip_;
  if (clip_->Streams()) {
    if (!StartStream(static_cast<int>(std::clamp(startAt, 0.0f, clip_->Length()) * clip_->SampleRate()))) {
      attached_.reset();
      return;
    }
    Refresh();  // once streaming: the queue itself must not loop
  } else {
    const unsigned buffer = engine.BufferFor(*clip_);
    if (!buffer) {
      attached_.reset();
      return;
    }
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    Refresh();
    alSourcef(source_, AL_SEC_OFFSET, std::clamp(startAt, 0.0f, clip_->Length()));
  }
  state_ = State::Playing;
  heldByPause_ = engine.Paused();
  if (heldByPause_) {
    alSourcePause(source_);  // a paused source keeps its offset until the resume
  } else {
    alSourcePlay(source_);
  }
}

void AudioPlayer::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  AudioEngine::Get().StartOneShot(*this, clip, volumeScale);
}

void AudioPlayer::Stop() {
  AudioEngine::Get().StopOneShots(*this);
  pendingTime_ = 0;
  state_ = State::Stopped;
  heldByPause_ = false;
  if (!source_) return;
  alSourceStop(source_);
  // Detaching also empties a stream's queue; OpenAL will not delete a buffer that is still queued,
  // so this comes before EndStream.
  alSourcei(source_, AL_BUFFER, 0);
  EndStream();
  attached_.reset();
}

void AudioPlayer::Pause() {
  AudioEngine::Get().PauseOneShots(*this, true);
  // Asks CurrentState and not state_, so a clip that has already played out stays stopped instead
  // of turning into a paused one.
  if (CurrentState() != State::Playing) return;
  state_ = State::Paused;
  heldByPause_ = false;
  alSourcePause(source_);
}

void AudioPlayer::UnPause() {
  AudioEngine& engine = AudioEngine::Get();
  engine.PauseOneShots(*this, false);
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // During a global pause only the wish to play is recorded; HoldForPause(false) starts the source
  // later.
  heldByPause_ = engine.Paused();
  if (!heldByPause_) alSourcePlay(source_);
}

float AudioPlayer::Time() const {
  if (CurrentState() == State::Stopped) return pendingTime_;
  if (reader_) {
    // The offset counts from the first piece still queued; pieces run on round a loop's end.
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    const int frames = std::max(attached_->Frames(), 1);
    // With 100000 frames, a front piece from frame 99225 and an offset of 2000, the sum 101225
    // wraps to frame 1225.
    const int at = (queuedFrom_.empty() ? readAt_ : queuedFrom_.front()) + offset;
    return static_cast<float>(at % frames) / static_cast<float>(attached_->SampleRate());
  }
  ALfloat seconds = 0;
  alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioPlayer::SetTime(float seconds) {
  const float length = clip_ ? clip_->Length() : 0.0f;
  const float at = std::clamp(seconds, 0.0f, length);
  if (CurrentState() == State::Stopped) {
    pendingTime_ = at;
  } else if (reader_) {  // the queue starts afresh from there
    ALint playing = AL_STOPPED;
    // Asked before the stop: a paused or held stream is requeued at the new place but stays silent
    // until it is resumed.
    alGetSourcei(source_, AL_SOURCE_STATE, &playing);
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    EndStream();
    if (StartStream(static_cast<int>(at * attached_->SampleRate())) && playing == AL_PLAYING) alSourcePlay(source_);
  } else {
    alSourcef(source_, AL_SEC_OFFSET, at);
  }
}

bool AudioPlayer::IsPlaying() const {
  return CurrentState() == State::Playing || AudioEngine::Get().OneShotsSounding(*this);
}

// Const, yet it updates state_, since a clip's end is noticed only when someone asks. A held
// player is not queried: a seek during the global pause leaves its source stopped though it is
// still meant to play.
AudioPlayer::State AudioPlayer::CurrentState() const {
  if (state_ == State::Playing && !heldByPause_ && source_) {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A stream that ran dry before its refill is not over; Pump starts it again.
    if (state == AL_STOPPED && (!reader_ || streamEnded_)) state_ = State::Stopped;
  }
  return state_;
}

// Expects the source to have an empty queue and no pieces from an earlier stream, which Stop or
// EndStream sees to.
bool AudioPlayer::StartStream(int frame) {
  reader_ = VorbisReader::Open(attached_->CompressedBytes());
  if (!reader_ || !reader_->Seek(std::clamp(frame, 0, std::max(attached_->Frames() - 1, 0)))) {
    reader_.reset();
    return false;
  }
  readAt_ = std::clamp(frame, 0, attached_->Frames());
  streamEnded_ = false;
  alGenBuffers(static_cast<ALsizei>(pieces_.size()), pieces_.data());
  // A short clip fills fewer buffers: 0.6 s without looping gives pieces of 0.25, 0.25 and 0.1 s,
  // and the fourth stays unqueued until EndStream deletes it.
  for (unsigned piece : pieces_)
    if (!QueuePiece(piece)) break;
  return true;
}

bool AudioPlayer::QueuePiece(unsigned buffer) {
  if (streamEnded_) return false;
  const int channels = reader_->Channels();
  const int want = static_cast<int>(kPieceSeconds * attached_->SampleRate());
  std::vector<int16_t> samples(static_cast<size_t>(want * channels));
  const int from = readAt_;
  int got = 0;
  // A piece may span the loop point. With 8000 frames in the clip and 11025 wanted, it takes 8000,
  // seeks to 0, takes 3025 more and leaves readAt_ at 3025, while from keeps the frame the piece
  // began at.
  while (got < want) {
    const int read = reader_->Read(samples.data() + got * channels, want - got);
    got += read;
    readAt_ += read;
    if (got == want) break;
    if (!loop_ || !reader_->Seek(0)) {  // the end: round again, or the last piece
      streamEnded_ = true;
      break;
    }
    // Without this exit a looping clip that decodes to nothing would spin here forever.
    if (read == 0 && readAt_ == 0) break;  // nothing to read at all
    readAt_ = 0;
  }
  if (got == 0) return false;
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(got * channels * sizeof(int16_t)), attached_->SampleRate());
  alSourceQueueBuffers(source_, 1, &buffer);
  queuedFrom_.push_back(from);
  return true;
}

// Buffers come off in the order they were queued, so dropping the front of queuedFrom_ keeps it in
// step with the source. Each is refilled and goes to the back, or stays off the queue once the
// stream has ended.
void AudioPlayer::Pump() {
  if (!reader_ || !source_) return;
  ALint played = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
  for (; played > 0; --played) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    if (!queuedFrom_.empty()) queuedFrom_.pop_front();
    QueuePiece(buffer);
  }
  ALint state = AL_STOPPED, queued = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  // A source that ran out of pieces stops by itself and does not resume when new ones are queued,
  // so it has to be played again.
  if (state == AL_STOPPED && queued > 0 && state_ == State::Playing && !heldByPause_) alSourcePlay(source_);
}

void AudioPlayer::EndStream() {
  // Lets callers use this for whole clips too, where there are no pieces to delete.
  if (!reader_) return;
  reader_.reset();
  queuedFrom_.clear();
  alDeleteBuffers(static_cast<ALsizei>(pieces_.size()), pieces_.data());
  pieces_.fill(0);
}

void AudioPlayer::Refresh() {
  AudioEngine& engine = AudioEngine::Get();
  engine.RefreshOneShots(*this);
  if (!source_) return;
  alSourcef(source_, AL_GAIN, volume_);
  alSourcei(source_, AL_LOOPING, loop_ && !reader_ ? AL_TRUE : AL_FALSE);  // a stream loops as it reads
  engine.ApplySpatial(source_, spatialBlend_, position_);
}

// Unlike Stop, this gives up the source itself. clip_ and the settings stay, so a later Play can
// ask the engine for a new source.
void AudioPlayer::ReleaseVoice() {
  if (source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    EndStream();
    alDeleteSources(1, &source_);
  }
  source_ = 0;
  attached_.reset();
  state_ = State::Stopped;
  heldByPause_ = false;
}

// state_ stays Playing while held, which is why IsPlaying remains true through a global pause.
// Players that are stopped or paused on their own are skipped, so the resume does not wake them.
void AudioPlayer::HoldForPause(bool hold) {
  if (CurrentState() != State::Playing || !source_) return;
  heldByPause_ = hold;
  if (hold) alSourcePause(source_);
  else alSourcePlay(source_);
}

}  // namespace hh
