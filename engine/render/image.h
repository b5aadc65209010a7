// Images in memory (8-bit RGBA, rows from the top), PNG (encoding, decoding and writing a file
// whole: a temporary file renamed over the target, so a failed write leaves the old file) and, for
// the generated surface pictures, reading baseline JPEG. Built on stb_image and stb_image_write.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hh {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  Image(int w, int h, std::vector<uint8_t> pixels) : width(w), height(h), rgba(std::move(pixels)) {}
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

std::vector<uint8_t> EncodePng(const Image& image);  // empty on failure
std::optional<Image> DecodePng(std::span<const uint8_t> bytes);
std::optional<Image> ReadPngFile(const std::string& path);
// A PNG or baseline JPEG picture; nullopt when it is neither or cannot be read.
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes);
std::optional<Image> ReadImageFile(const std::string& path);
// The picture's width and height from its header, without decoding it; false when it is not one.
bool ReadImageFileSize(const std::string& path, int* width, int* height);
// False with *error set when the file cannot be written; an existing file is then left as it was.
bool WritePngFile(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace hh
