/*
 * Turns RIFF/WAVE bytes into 16-bit PCM and back, with file wrappers around both directions.
 * DecodeWav walks the chunks and needs the format before the data, since the channel count decides
 * how the data divides into frames; it returns at the first data chunk. Input it refuses comes
 * back as text in WavResult. Numbers are read and written byte by byte in little-endian order, so
 * the host's own order does not matter.
 */
#include "engine/audio/wav.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hh {
namespace {

// The top byte is widened first because a value of 0x80 or more shifted by 24 does not fit an int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

WavResult Fail(std::string why) {
  WavResult r;
  r.error = std::move(why);
  return r;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

WavResult DecodeWav(std::span<const uint8_t> bytes) {
  // Tag, size and form type make up the 12 bytes. The size in the middle is not read; the span's
  // own length sets the bounds.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail("not a RIFF/WAVE file");
  bool haveFormat = false;
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const uint32_t size = Le32(chunk + 4);
    const size_t body = pos + 8;
    // The loop condition keeps body within the span, so this subtraction cannot wrap, whereas body
    // + size could where size_t is 32 bits.
    if (size > bytes.size() - body) return Fail("chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return Fail("format chunk too short");
      uint16_t format = Le16(chunk + 8);
      // An extensible header keeps the real format code in the first two bytes of its subformat,
      // 24 bytes into the chunk body.
      if (format == kFormatExtensible && size >= 40) format = Le16(chunk + 8 + 24);
      if (format != kFormatPcm) return Fail("not PCM (format " + std::to_string(format) + ")");
      channels = Le16(chunk + 10);
      rate = Le32(chunk + 12);
      // Offsets count from the chunk's start, so its 8-byte header is included: this is byte 14 of
      // the body.
      bits = Le16(chunk + 22);
      if (bits != 16) return Fail("only 16-bit samples are supported, got " + std::to_string(bits));
      if (channels != 1 && channels != 2)
        return Fail("only mono or stereo is supported, got " + std::to_string(channels) + " channels");
      if (rate == 0 || rate > 384000) return Fail("bad sample rate " + std::to_string(rate));
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return Fail("data chunk before format chunk");
      WavResult r;
      r.ok = true;
      r.pcm.sampleRate = static_cast<int>(rate);
      r.pcm.channels = channels;
      const size_t frameBytes = size_t(channels) * 2;
      // Counts whole frames only: 10 bytes of stereo at 4 bytes a frame give 2 frames, so 4
      // samples, and the last 2 bytes are dropped. An empty chunk succeeds with no samples.
      const size_t count = (size / frameBytes) * channels;
      r.pcm.samples.resize(count);
      for (size_t i = 0; i < count; ++i)
        r.pcm.samples[i] = static_cast<int16_t>(Le16(bytes.data() + body + 2 * i));
      return r;
    }
    // After an odd last chunk without its pad byte, pos lands one past the end and the loop
    // condition ends the walk.
    pos = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  return Fail(haveFormat ? "no data chunk" : "no format chunk");
}

WavResult ReadWavFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WavResult r = DecodeWav(bytes);
  if (!r.ok) r.error = path + ": " + r.error;
  return r;
}

std::vector<uint8_t> EncodeWav(const PcmData& pcm) {
  const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  const auto channels = static_cast<uint16_t>(pcm.channels);
  std::vector<uint8_t> out;
  // The header is 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
  // chunk's tag and size.
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, static_cast<uint32_t>(pcm.sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(out, static_cast<uint32_t>(pcm.sampleRate) * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  // Two bytes a sample make this even, so no pad byte is needed.
  Put32(out, dataBytes);
  for (int16_t s : pcm.samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

bool WriteWavFile(const std::string& path, const PcmData& pcm, std::string* error) {
  const std::vector<uint8_t> bytes = EncodeWav(pcm);
  const std::string temp = path + ".tmp";
  {
    // The inner scope closes the file before it is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out now, so a failed write such as a full disk shows in the check
    // below while the old target is still untouched.
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + temp;
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot rename " + temp + " to " + path + ": " + ec.message();
    // The message above is built first because this call overwrites ec.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace hh
