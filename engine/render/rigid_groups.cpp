#include "engine/render/rigid_groups.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace hh {
namespace {

// Looks seen so far; past this many (materials changing more than colour, frame after frame) the
// table starts again rather than grow.
constexpr size_t kMaxLooks = 256;

Material Look(const Material& m) {
  Material look = m;
  look.color = {1, 1, 1, 1};
  return look;
}

}  // namespace

size_t RigidGroups::LookIndex(const Material& m) {
  const Material look = Look(m);
  const auto it = std::find(looks_.begin(), looks_.end(), look);
  if (it != looks_.end()) return static_cast<size_t>(it - looks_.begin());
  if (looks_.size() >= kMaxLooks) {
    looks_.clear();
    groups_.clear();
  }
  looks_.push_back(look);
  return looks_.size() - 1;
}

void RigidGroups::Update(std::span<MeshRenderer* const> drawn, std::vector<MeshRenderer*>* alone) {
  std::map<Key, std::vector<MeshRenderer*>> members;
  for (MeshRenderer* r : drawn) {
    const Material* m = r->DrawnMaterial();
    const Transform* parent = r->transform().Parent();
    if (r->HasMaterialInstance() || m->blend != Blend::Opaque || !parent || moving_.count(r->Id())) {
      alone->push_back(r);
      continue;
    }
    members[{parent, r->gameObject().Layer(), LookIndex(*m)}].push_back(r);
  }
  for (auto& [key, g] : groups_) g.seen = false;
  for (auto& [key, rs] : members) {
    Group& g = groups_[key];
    // A part that kept its mesh and material but not its place moves on its own.
    std::erase_if(rs, [&](MeshRenderer* r) {
      for (const auto& [id, mesh, material, place] : g.parts)
        if (id == r->Id() && mesh == r->mesh.get() && place != r->transform().LocalMatrix()) {
          moving_.insert(id);
          alone->push_back(r);
          return true;
        }
      return false;
    });
    if (rs.size() < 2) {
      alone->insert(alone->end(), rs.begin(), rs.end());
      g.parts.clear();
      g.mesh.reset();
      continue;
    }
    g.seen = true;
    decltype(Group::parts) parts;
    for (MeshRenderer* r : rs) parts.emplace_back(r->Id(), r->mesh.get(), *r->sharedMaterial, r->transform().LocalMatrix());
    if (g.mesh && !g.mesh->Gone() && parts == g.parts) continue;
    std::vector<MeshPart> pieces;
    for (const auto& [id, mesh, material, place] : parts) pieces.push_back({mesh, place, material.color});
    g.parent = std::get<0>(key);
    g.layer = std::get<1>(key);
    g.look = std::make_shared<Material>(Look(std::get<2>(parts.front())));
    g.mesh = MergeMeshes(pieces);
    g.mesh->KeepOnlyOnGpu();  // a later renderer merges the group again
    g.parts = std::move(parts);
  }
  std::erase_if(groups_, [](const auto& entry) { return !entry.second.seen; });
}

}  // namespace hh
