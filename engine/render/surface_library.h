// The surface pictures of the game's materials by name, read once from the asset folder's textures/
// (tools/texgen draws them): <name>.jpg, the colour, and <name>_n.jpg, its normal map, when there is
// one. Both repeat and have mipmaps. A name without a picture is warned about once and gives none,
// so the material keeps its plain colour.
//
//   SurfaceLibrary::Surface s = SurfaceLibrary::Find("brick");   // s.albedo, s.normalMap
#pragma once

#include "engine/render/texture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace hh {

class SurfaceLibrary {
 public:
  struct Surface {
    std::shared_ptr<Texture> albedo;     // null: no such surface
    std::shared_ptr<Texture> normalMap;  // null: flat
  };
  static Surface Find(const std::string& name);

  // Where the pictures are read from; forgets what was read. For tests.
  static void SetDirectory(std::filesystem::path directory);
};

}  // namespace hh
