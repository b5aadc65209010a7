// Moving renderers that keep their place on their parent (a car's body parts, a door's panel and
// knob, the keeper's head) drawn as one mesh per parent, layer and look, which the parent's
// transform moves: one draw instead of one per part. A look is a material told apart by everything
// but its colour, which goes into the vertices. A part that is seen to move on its parent leaves
// its group for good and is drawn alone; a group whose parts, meshes or materials change is merged
// again. Parts with a material instance of their own, blended parts and parts without a parent are
// always drawn alone.
#pragma once

#include "engine/render/culling.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <map>
#include <memory>
#include <set>
#include <span>
#include <tuple>
#include <vector>

namespace hh {

class MeshRenderer;
class Transform;

class RigidGroups {
 public:
  struct Group {
    const Transform* parent = nullptr;
    int layer = 0;
    std::shared_ptr<Material> look;  // colour white
    std::shared_ptr<Mesh> mesh;      // in the parent's space
    // What the mesh was merged from: each part's id, mesh, material and place on the parent.
    std::vector<std::tuple<uint64_t, const Mesh*, Material, Mat4>> parts;
    bool seen = false;
  };

  // Sorts this frame's drawn renderers into groups (merging what changed) and *alone.
  void Update(std::span<MeshRenderer* const> drawn, std::vector<MeshRenderer*>* alone);
  // The groups of the last Update with more than one part.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& [key, g] : groups_)
      if (g.seen && g.mesh) f(g);
  }
  void Clear() {
    groups_.clear();
    moving_.clear();
  }

 private:
  using Key = std::tuple<const Transform*, int, size_t>;  // parent, layer, look index
  size_t LookIndex(const Material& m);

  std::map<Key, Group> groups_;
  std::vector<Material> looks_;
  std::set<uint64_t> moving_;  // ids of parts seen to move on their parent
};

}  // namespace hh
