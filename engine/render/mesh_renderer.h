// MeshRenderer: draws a mesh with a material at its object's transform. Static renderers that share
// a material are merged into one mesh per material (their transforms baked in), so a level of many
// boxes takes a handful of draw calls. MaterialInstance gives the object a copy of its material
// whose colour can change alone (tweens); such a renderer is drawn on its own.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <memory>

namespace hh {

class MeshRenderer : public Component {
 public:
  // Scene files describe the look in plain values; the mesh and a material shared by every renderer
  // of the same look are made from them when the component is created.
  template <class V>
  void Fields(V& v) {
    v("mesh", meshName);
    v("color", color);
    v("emissive", emissive);
    v("lit", lit);
    v("transparent", transparent);
    v("doubleSided", doubleSided);
    v("isStatic", isStatic);
    v("texture", texture);
    v("tiling", tiling);
    v("roughness", roughness);
  }
  // NaN or a negative repeat would give coordinates that sample nothing sensible.
  static constexpr float kMaxTiling = 1000;
  template <class L>
  void Limits(L& limit) const {
    limit("tiling", tiling, 0.0f, kMaxTiling);
    limit("roughness", roughness, 0.0f, 1.0f);
  }
  std::string meshName;  // box, plane, sphere, cylinder, capsule or cone, unit sized; scale sizes it
  Color color{1, 1, 1, 1};
  Color emissive{0, 0, 0, 1};
  bool lit = true;
  bool transparent = false;
  bool doubleSided = false;
  // A surface picture by name (SurfaceLibrary), multiplying the colour and the emissive colour; its
  // coordinates come from the mesh's place in the world, one repeat every `tiling` world units, or
  // once a face with a tiling of 0 (surface_mapping.h).
  std::string texture;
  float tiling = 1;
  float roughness = 0.55f;  // 0 polished .. 1 matte

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> sharedMaterial;
  bool isStatic = false;  // never moves once drawn; eligible for merging

  // This object's own copy of the shared material, made on first call.
  Material& MaterialInstance();
  bool HasMaterialInstance() const { return instance_ != nullptr; }
  // What is drawn: the instance if there is one, else the shared material (may be null).
  const Material* DrawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial.get(); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> instance_;
};

}  // namespace hh
