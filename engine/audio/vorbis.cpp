/*
 * Wraps stb_vorbis three ways: probing a stream's format and length, decoding it whole, and
 * decoding it in pieces through VorbisReader. All three open it through OpenDecoder, so they
 * refuse the same input, and each must close the decoder it gets. Lengths here count frames, one
 * sample per channel, while stb's interleaved read takes its room in shorts.
 */
#include "engine/audio/vorbis.h"

#include <cstdlib>

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace hh {
namespace {

constexpr int kMaxBytes = 64 << 20;  // stb_vorbis takes an int length; no clip of ours comes near

// Opens the stream over bytes; null with error set when it is not a Vorbis stream we can play.
stb_vorbis* OpenDecoder(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(kMaxBytes)) {
    *error = bytes.empty() ? "Vorbis: empty stream" : "Vorbis: stream too large";
    return nullptr;
  }
  int code = 0;
  // The decoder reads from bytes in place, so they must stay alive until it is closed.
  stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
  if (!stream) {
    *error = "Vorbis: not an Ogg Vorbis stream (code " + std::to_string(code) + ")";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream);
  if (info.channels != 1 && info.channels != 2) {
    *error = "Vorbis: only mono or stereo, not " + std::to_string(info.channels) + " channels";
    // The decoder is already open here, so refusing the stream means closing it too.
    stb_vorbis_close(stream);
    return nullptr;
  }
  return stream;
}

}  // namespace

VorbisInfo ProbeVorbis(std::span<const uint8_t> bytes) {
  VorbisInfo result;
  stb_vorbis* stream = OpenDecoder(bytes, &result.error);
  if (!stream) return result;
  const stb_vorbis_info info = stb_vorbis_get_info(stream);
  result.sampleRate = static_cast<int>(info.sample_rate);
  result.channels = info.channels;
  result.frames = static_cast<int>(stb_vorbis_stream_length_in_samples(stream));
  // stb gives 0 when it cannot tell the length, so that counts as a failure as well.
  result.ok = result.frames > 0;
  if (!result.ok) result.error = "Vorbis: stream holds no samples";
  stb_vorbis_close(stream);
  return result;
}

WavResult DecodeVorbis(std::span<const uint8_t> bytes) {
  WavResult result;
  stb_vorbis* stream = OpenDecoder(bytes, &result.error);
  if (!stream) return result;
  const stb_vorbis_info info = stb_vorbis_get_info(stream);
  PcmData& pcm = result.pcm;
  pcm.sampleRate = static_cast<int>(info.sample_rate);
  pcm.channels = info.channels;
  // Only saves regrowth; the loop below goes by what is really decoded.
  pcm.samples.reserve(static_cast<size_t>(stb_vorbis_stream_length_in_samples(stream)) * static_cast<size_t>(info.channels));
  short chunk[4096];
  for (;;) {
    // 4096 shorts have room for 2048 stereo frames. The result is in frames, so 1000 stereo frames
    // append 2000 samples.
    const int frames = stb_vorbis_get_samples_short_interleaved(stream, info.channels, chunk, 4096);
    if (frames <= 0) break;
    pcm.samples.insert(pcm.samples.end(), chunk, chunk + frames * info.channels);
  }
  stb_vorbis_close(stream);
  result.ok = !pcm.samples.empty();
  if (!result.ok) result.error = "Vorbis: stream holds no samples";
  return result;
}

std::unique_ptr<VorbisReader> VorbisReader::Open(std::span<const uint8_t> bytes) {
  std::string error;
  stb_vorbis* stream = OpenDecoder(bytes, &error);
  if (!stream) return nullptr;
  // The constructor is private, which rules out make_unique. The reader owns the decoder from here
  // on.
  return std::unique_ptr<VorbisReader>(new VorbisReader(stream, stb_vorbis_get_info(stream).channels));
}

VorbisReader::~VorbisReader() { stb_vorbis_close(static_cast<stb_vorbis*>(decoder_)); }

int VorbisReader::Read(int16_t* out, int frames) {
  int done = 0;
  while (done < frames) {
    // After 1000 of 3000 stereo frames, writing goes on at short 2000 with room for 4000 more.
    const int got = stb_vorbis_get_samples_short_interleaved(static_cast<stb_vorbis*>(decoder_), channels_,
                                                             out + done * channels_, (frames - done) * channels_);
    // Only a call that yields nothing ends the loop early, so QueuePiece can take a short result
    // as the end of the stream.
    if (got <= 0) break;
    done += got;
  }
  return done;
}

bool VorbisReader::Seek(int frame) {
  // The sign is checked first because the cast would turn -1 into a huge frame number.
  return frame >= 0 && stb_vorbis_seek(static_cast<stb_vorbis*>(decoder_), static_cast<unsigned>(frame)) != 0;
}

}  // namespace hh
