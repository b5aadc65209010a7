/*
 * Gives a renderer its mesh and material from plain fields such as a shape name, colour and
 * texture name. Unit shapes and looks come from caches that last as long as the process, so
 * renderers with equal fields share the same objects. A static renderer also tells the render
 * service to rebuild its batches when it is switched on or off or first gets a material of its
 * own.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/render/render_service.h"
#include "engine/render/surface_library.h"
#include "engine/render/surface_mapping.h"

#include <map>
#include <tuple>

namespace hh {

Material& MeshRenderer::MaterialInstance() {
  if (!instance_) {
    instance_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    if (isStatic) runtime().render().InvalidateStaticBatches();
  }
  return *instance_;
}

namespace {

std::shared_ptr<Mesh> UnitMesh(const std::string& name) {
  // An unknown name is not stored, so it yields null on every call and OnCreate logs it.
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::shared_ptr<Mesh> mesh;
  if (name == "box") mesh = Shapes::Box();
  else if (name == "plane") mesh = Shapes::Plane({1, 1});
  else if (name == "sphere") mesh = Shapes::Sphere();
  else if (name == "cylinder") mesh = Shapes::Cylinder(0.5f, 1.0f);
  else if (name == "capsule") mesh = Shapes::Capsule(0.5f, 2.0f);
  else if (name == "cone") mesh = Shapes::Cone();
  if (mesh) cache[name] = mesh;
  return mesh;
}

// One material per look, so static renderers of the same look merge into one draw.
std::shared_ptr<Material> SharedLook(const MeshRenderer& r) {
  using Key = std::tuple<float, float, float, float, float, float, float, bool, bool, bool, std::string, float>;
  static std::map<Key, std::shared_ptr<Material>> cache;
  // Each field copied into the material below must be in the key; otherwise two different looks
  // would share whichever material was made first.
  Key key{r.color.r, r.color.g, r.color.b, r.color.a, r.emissive.r, r.emissive.g, r.emissive.b,
          r.lit, r.transparent, r.doubleSided, r.texture, r.roughness};
  auto& material = cache[key];
  if (!material) {
    material = Material::Make(r.color);
    material->emissive = r.emissive;
    material->lit = r.lit;
    material->blend = r.transparent ? Blend::Alpha : Blend::Opaque;
    material->doubleSided = r.doubleSided;
    material->roughness = r.roughness;
    if (!r.texture.empty()) {
      const SurfaceLibrary::Surface surface = SurfaceLibrary::Find(r.texture);
      material->texture = surface.albedo;
      material->normalMap = surface.normalMap;
    }
  }
  return material;
}

}  // namespace

void MeshRenderer::OnCreate() {
  if (!mesh && !meshName.empty()) {
    mesh = UnitMesh(meshName);
    if (!mesh) Log::Error("MeshRenderer on '" + gameObject().Name() + "': no mesh named '" + meshName + "'");
  }
  if (!sharedMaterial && !meshName.empty()) sharedMaterial = SharedLook(*this);
  // Runs after SharedLook, since it needs to know that the texture was found. The result replaces
  // this renderer's pointer alone, and the cached unit shape stays as it was.
  if (mesh && !texture.empty() && sharedMaterial && sharedMaterial->texture)
    mesh = WithSurfaceCoordinates(*mesh, transform().LocalToWorld(), tiling);
}

void MeshRenderer::OnEnable() {
  if (isStatic) runtime().render().InvalidateStaticBatches();
}

void MeshRenderer::OnDisable() {
  if (isStatic) runtime().render().InvalidateStaticBatches();
}

}  // namespace hh
