// The navigation mesh of a scene: gathered from its static colliders, baked (or loaded from the
// cache) on first use, and dropped with the scene.
#include "engine/nav/nav_mesh.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"


namespace hh {
namespace {

// Decides whether a collider shapes the mesh. The cast is needed because CharacterController is
// itself a Collider, so it turns up in the component walk of GatherScene.
bool IsNavGeometry(const Collider& c) {
  if (!c.IsActiveAndEnabled() || c.isTrigger || c.navIgnore || dynamic_cast<const CharacterController*>(&c))
    return false;
  // Agents walk the mesh rather than shape it, wherever they start.
  if (c.gameObject().GetComponent<NavAgent>()) return false;
  const Rigidbody* rb = c.AttachedRigidbody();
  // Kinematic bodies count as fixed, at the pose they have when gathered; a body driven by the
  // simulation would leave its baked outline behind.
  return !rb || rb->isKinematic;
}

// Spheres and capsules stand in as their bounding boxes; they are obstacles in practice.
Vec3 BoundingSize(const Shape& shape) {
  if (auto* s = std::get_if<SphereShape>(&shape)) return Vec3(2 * s->radius);
  // The height is raised to at least the diameter: radius 0.5 with height 0.6 gives a box of 1 x 1
  // x 1.
  if (auto* c = std::get_if<CapsuleShape>(&shape)) return {2 * c->radius, std::max(c->height, 2 * c->radius), 2 * c->radius};
  // std::get throws for any other shape, so GatherScene must take mesh colliders out before
  // calling this.
  return std::get<BoxShape>(shape).size;
}

}  // namespace

void NavService::SceneUnloaded() {
  mesh_.reset();
  // Cleared along with the mesh, so the next scene gets its own bake attempt even if this one
  // failed.
  tried_ = false;
}

NavGeometry NavMesh::GatherScene(const Scene& scene) {
  NavGeometry g;
  for (const auto& object : scene.Objects()) {
    if (!object->ActiveInHierarchy() || object->IsPendingDestroy()) continue;
    const Mat4 toWorld = object->transform().LocalToWorld();
    for (Collider* c : object->GetComponents<Collider>()) {
      if (!IsNavGeometry(*c)) continue;
      if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
        std::vector<Vec3> world;
        world.reserve(mesh->Mesh().vertices.size());
        // The centre is added before the transform because it is in local space, and so it turns
        // and scales with the object.
        for (Vec3 v : mesh->Mesh().vertices) world.push_back(Vec3(toWorld * Vec4(v + c->center, 1)));
        std::vector<int> indices(mesh->Mesh().indices.begin(), mesh->Mesh().indices.end());
        g.AddTriangles(world, indices, c->navWalkable);
      } else {
        g.AddBox(toWorld, c->center, BoundingSize(c->LocalShape()), c->navWalkable);
      }
    }
  }
  return g;
}

NavBakeResult NavMesh::BakeFromScene(const Scene& scene, const NavBakeSettings& settings,
                                     const std::filesystem::path& cacheDir) {
  NavBakeResult result = Bake(GatherScene(scene), settings, cacheDir);
  if (!result) result.error = "scene '" + scene.Name() + "': " + result.error;
  return result;
}

std::shared_ptr<NavMesh> NavService::ForCurrentScene() {
  if (!mesh_ && !tried_) {
    // Set before the bake: after a failure, later calls return null at once instead of baking and
    // logging again.
    tried_ = true;
    NavBakeResult baked = NavMesh::BakeFromScene(runtime_.CurrentScene(), settings_);
    if (!baked) Log::Error(baked.error);
    mesh_ = baked.mesh;
  }
  return mesh_;
}

void NavService::SetForCurrentScene(std::shared_ptr<NavMesh> mesh) {
  mesh_ = std::move(mesh);
  // Counts as an attempt, so setting null keeps the scene without a mesh rather than starting a
  // bake on the next query.
  tried_ = true;
}

std::vector<Vec3> NavService::FindPath(Vec3 from, Vec3 to) {
  auto mesh = ForCurrentScene();
  return mesh ? mesh->FindPath(from, to) : std::vector<Vec3>{};
}

}  // namespace hh
