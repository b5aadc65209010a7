/*
 * Encodes a Sound to Ogg Vorbis in memory, then puts the bytes on disk. Encode feeds the samples
 * to libvorbis block by block, wraps the resulting packets in Ogg pages and gathers the pages in
 * one byte vector. WriteVorbisFile saves that vector under a temporary name and renames it, so the
 * target path changes only once the data is written. Between the two, an empty vector means
 * failure.
 */
#include "tools/soundgen/vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace soundgen {
namespace {

constexpr int kSerial = 0x48485348;  // a fixed stream number keeps the output repeatable
constexpr int kBlock = 4096;         // frames handed to the encoder at a time

// Copies the page at once, because its header and body point into memory that the Ogg stream
// reuses on later calls.
void Append(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

std::vector<unsigned char> Encode(const Sound& sound, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  std::vector<unsigned char> out;
  if (vorbis_encode_init_vbr(&info, sound.channels, kRate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing ends the page after the three headers, since Ogg Vorbis wants audio to begin on a
  // fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  const int frames = static_cast<int>(sound.samples.size()) / sound.channels;
  // 10000 frames go in as 4096, 4096 and 1808; the fourth pass finds count 0, ends the stream and
  // drains what the encoder still holds. An empty clip goes straight to that last pass.
  for (int done = 0;;) {
    const int count = std::min(kBlock, frames - done);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, count);
      for (int i = 0; i < count; ++i)
        for (int c = 0; c < sound.channels; ++c)
          buffer[c][i] = sound.samples[static_cast<size_t>((done + i) * sound.channels + c)] / 32768.0f;
      done += count;
    }
    vorbis_analysis_wrote(&dsp, std::max(count, 0));  // 0 marks the end of the stream
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
    if (count <= 0) {
      while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
      break;
    }
  }
  // The DSP state refers to info, so info is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace

bool WriteVorbisFile(const std::string& path, const Sound& sound, float quality, std::string* error) {
  const std::vector<unsigned char> bytes = Encode(sound, quality);
  if (bytes.empty()) {
    *error = "cannot encode " + path;
    return false;
  }
  const std::string temporary = path + ".tmp";
  {
    // The inner block closes the file before the rename.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
      *error = "cannot write " + temporary;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    *error = "cannot rename " + temporary + ": " + ec.message();
    // The message is built first, since remove overwrites ec.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace soundgen
