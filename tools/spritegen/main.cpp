// spritegen OUTPUT_DIR: draws every UI sprite of the game as PNG into OUTPUT_DIR, with
// sprites.json beside them giving the borders of the pictures that slice.
// spritegen --icon FILE: draws the application icon (for desktop entries) into FILE.
// Each file is written whole; the same program always writes the same pictures.
#include "engine/platform/atomic_file.h"
#include "engine/render/image.h"
#include "tools/spritegen/sprites.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--icon") {
    std::string error;
    if (hh::WritePngFile(spritegen::AppIcon(), argv[2], &error)) return 0;
    std::fprintf(stderr, "spritegen: %s\n", error.c_str());
    return 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: spritegen OUTPUT_DIR | spritegen --icon FILE\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "spritegen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  nlohmann::ordered_json borders = nlohmann::ordered_json::object();
  for (const spritegen::SpriteRecipe& sprite : spritegen::kSprites) {
    std::string error;
    const std::string file = (dir / (std::string(sprite.name) + ".png")).string();
    if (!hh::WritePngFile(sprite.draw(), file, &error)) {
      std::fprintf(stderr, "spritegen: %s\n", error.c_str());
      return 1;
    }
    if (sprite.border != std::array<int, 4>{}) borders[std::string(sprite.name)] = {{"border", sprite.border}};
  }
  std::string error;
  if (!hh::WriteFileAtomic(dir / "sprites.json", borders.dump(2) + "\n", error)) {
    std::fprintf(stderr, "spritegen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
