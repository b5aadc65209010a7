// texgen OUTPUT_DIR: draws every surface texture of the game into OUTPUT_DIR as JPEG pictures: the
// colour as <name>.jpg and, for surfaces with relief, a tangent-space normal map as <name>_n.jpg
// (x along the picture's columns, y down its rows, z out of the surface). Each file is written
// whole; the same program always writes the same pictures.
#include "tools/texgen/surfaces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Colour pictures keep their grain at this quality; normal maps, whose blocks show as facets in
// the light, need a little more.
constexpr int kAlbedoQuality = 75;
constexpr int kNormalQuality = 80;

bool WriteJpeg(const std::filesystem::path& path, int size, const std::vector<uint8_t>& rgb, int quality) {
  const std::string temp = path.string() + ".tmp";
  if (!stbi_write_jpg(temp.c_str(), size, size, 3, rgb.data(), quality)) {
    std::fprintf(stderr, "texgen: cannot write %s\n", temp.c_str());
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::fprintf(stderr, "texgen: cannot replace %s: %s\n", path.c_str(), ec.message().c_str());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::vector<uint8_t> AlbedoBytes(const texgen::Surface& s) {
  std::vector<uint8_t> out;
  out.reserve(s.albedo.size() * 3);
  for (const texgen::Rgb& c : s.albedo)
    for (float v : c) out.push_back(Byte(v));
  return out;
}

// Central differences of the height field, wrapping at the edges as the picture does.
std::vector<uint8_t> NormalBytes(const texgen::Surface& s) {
  const int n = s.size;
  auto h = [&](int x, int y) { return s.height[static_cast<size_t>(((y + n) % n) * n + (x + n) % n)]; };
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(n) * n * 3);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (h(x + 1, y) - h(x - 1, y)) * 0.5f * s.bump;
      const float dy = (h(x, y + 1) - h(x, y - 1)) * 0.5f * s.bump;
      const float len = std::sqrt(dx * dx + dy * dy + 1);
      out.push_back(Byte(-dx / len * 0.5f + 0.5f));
      out.push_back(Byte(-dy / len * 0.5f + 0.5f));
      out.push_back(Byte(1 / len * 0.5f + 0.5f));
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: texgen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "texgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  for (const texgen::SurfaceRecipe& recipe : texgen::kSurfaces) {
    const texgen::Surface surface = recipe.draw();
    const std::string name = recipe.name;
    if (!WriteJpeg(dir / (name + ".jpg"), surface.size, AlbedoBytes(surface), kAlbedoQuality)) return 1;
    const std::filesystem::path normal = dir / (name + "_n.jpg");
    if (surface.height.empty()) {
      std::filesystem::remove(normal, ec);  // an older build's map would still be found and drawn
    } else if (!WriteJpeg(normal, surface.size, NormalBytes(surface), kNormalQuality)) {
      return 1;
    }
  }
  return 0;
}
