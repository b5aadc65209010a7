// Moving renderers that keep their place on what moves them (a car's body parts and its still
// wheels' hubs, a shut door's panel, knob and insets, the keeper's head) drawn as one mesh per
// anchor, layer and look, which the anchor's transform moves: few draws instead of one per part. A
// part's anchor is the nearest of its ancestors, from its parent up, whose own place on its parent
// has moved, or else the root: what has kept its place so far is carried as a fixed offset, and
// once it moves its parts are merged again under it. In a group's mesh the parts of one parent are a stretch of the
// indices with its own box in that parent's space, so that a frame draws the group as runs of
// stretches it sees that the same lamps reach, as the static batches are drawn. A look is a material
// told apart by everything but its colour, which goes into the vertices. A part that is seen to move
// on its parent leaves its group for good and is drawn alone; a group whose parts, meshes or
// materials change is merged again. Parts with a material instance of their own, blended parts and
// parts without a parent are always drawn alone.
#pragma once

#include "engine/render/culling.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <map>
#include <memory>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace hh {

class MeshRenderer;
class Transform;

class RigidGroups {
 public:
  struct Group {
    const Transform* anchor = nullptr;
    int layer = 0;
    std::shared_ptr<Material> look;  // colour white
    std::shared_ptr<Mesh> mesh;      // in the anchor's space
    // What the mesh was merged from: each part's id, mesh, material and place in the anchor's space,
    // the parts of one parent next to each other.
    std::vector<std::tuple<uint64_t, const Mesh*, Material, Mat4>> parts;
    // Each parent's stretch: the parent, its parts' box in its own space, its first index and part.
    std::vector<const Transform*> parents;
    std::vector<Bounds> boxes;
    std::vector<uint32_t> starts;
    std::vector<size_t> firstParts;
    // This frame's: the anchor's transform, and each stretch's box and all of them in the world.
    Mat4 model{1};
    std::vector<Bounds> seenBoxes;
    Bounds seenAll;
    bool seen = false;
  };

  // Sorts this frame's drawn renderers into groups (merging what changed) and *alone, and places
  // the groups in the world.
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
    places_.clear();
  }

 private:
  using Key = std::tuple<const Transform*, int, size_t>;  // anchor, layer, look index
  size_t LookIndex(const Material& m);
  // Whether the transform has kept its place on its parent since it was first asked about.
  bool Still(const Transform& t);
  // The anchor of the parts of `parent`, and *above, parent's place in the anchor's space.
  const Transform* AnchorOf(const Transform& parent, Mat4* above);

  std::map<Key, Group> groups_;
  std::vector<Material> looks_;
  std::set<uint64_t> moving_;  // ids of parts seen to move on their parent
  struct Place {
    Mat4 local;
    bool moved = false;
    uint32_t walked = 0;  // the last Update that walked through it
  };
  std::unordered_map<const Transform*, Place> places_;  // the transforms walked through to anchors
  uint32_t updates_ = 0;
};

}  // namespace hh
