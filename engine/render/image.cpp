/*
 * Converts between picture files and RGBA pixels in memory through the stb libraries. Reading
 * loads the whole file with ReadBytes and hands it to a decoder or, for the size alone, to a
 * header check. Writing encodes in memory first, so a picture that cannot be encoded never touches
 * the disk.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace hh {

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out;
  // The encoder reads width * height * 4 bytes without knowing the buffer's length, so a mismatch
  // must stop here; a 2x3 image needs exactly 24.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return out;
  // Appends, because stb may deliver the output in several pieces.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    out.clear();
  return out;
}

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand any picture to RGBA; channels receives the file's own count and
  // goes unused.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  Image img(w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4));
  stbi_image_free(data);
  return img;
}

std::optional<Image> DecodePng(std::span<const uint8_t> bytes) {
  constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // DecodeImage also accepts JPEG, so the signature is what limits this function to PNG.
  if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
    return std::nullopt;
  return DecodeImage(bytes);
}

namespace {
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

std::optional<Image> ReadPngFile(const std::string& path) {
  const auto bytes = ReadBytes(path);
  return bytes ? DecodePng(*bytes) : std::nullopt;
}

std::optional<Image> ReadImageFile(const std::string& path) {
  const auto bytes = ReadBytes(path);
  return bytes ? DecodeImage(*bytes) : std::nullopt;
}

bool ReadImageFileSize(const std::string& path, int* width, int* height) {
  const auto bytes = ReadBytes(path);
  int channels = 0;
  return bytes && stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), width, height, &channels) &&
         *width > 0 && *height > 0;
}

bool WritePngFile(const Image& image, const std::string& path, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const std::vector<uint8_t> png = EncodePng(image);
  if (png.empty()) return fail("cannot encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " image");
  // Sits beside the target, so the rename stays within one file system.
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return fail("cannot open " + temp + " for writing");
  // Data must reach the disk before the rename, or a power cut could leave the new name on an
  // incomplete file.
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0 &&
                       ::fsync(fileno(f)) == 0;
  // Closing comes first in the test so that the file is closed even after a failed write.
  if (std::fclose(f) != 0 || !written) {
    std::remove(temp.c_str());
    return fail("cannot write " + temp);
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return fail("cannot replace " + path + ": " + ec.message());
  }
  return true;
}

}  // namespace hh
