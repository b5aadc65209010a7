// Materials: colour, optional texture and normal map, roughness, emissive colour (scaled by the
// texture, so a picture can glow), lit or unlit, blending. A material is shared
// by pointer; a mesh renderer can make its own instance (a copy) whose colour changes alone.
#pragma once

#include "engine/render/texture.h"

#include <memory>

namespace hh {

class Material {
 public:
  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Texture> normalMap;  // on the texture's coordinates; lit materials only
  float roughness = 0.55f;             // 0 polished .. 1 matte (the lamps' highlights)
  Color emissive{0, 0, 0, 1};  // times the texture, added after lighting; alpha unused
  bool lit = true;
  Blend blend = Blend::Opaque;
  bool doubleSided = false;

  static std::shared_ptr<Material> Make(Color color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    return m;
  }
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace hh
