#include "engine/render/rigid_groups.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

// Looks seen so far; past this many (materials changing more than colour, frame after frame) the
// table starts again rather than grow.
constexpr size_t kMaxLooks = 256;

// Stretches are laid out cell by cell of the anchor's ground plane, so that neighbours, which the
// same lamps tend to reach, are next to each other in the indices and share a run.
constexpr float kOrderCell = 8;

Material Look(const Material& m) {
  Material look = m;
  look.color = {1, 1, 1, 1};
  return look;
}

struct Member {
  MeshRenderer* renderer;
  const Transform* parent;
  Mat4 place;  // in the anchor's space
  Vec3 parentAt;  // the parent's origin in the anchor's space
};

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

bool RigidGroups::Still(const Transform& t) {
  const Mat4 local = t.LocalMatrix();
  auto [it, first] = places_.try_emplace(&t, Place{local});
  Place& place = it->second;
  place.walked = updates_;
  if (!first && !place.moved && place.local != local) place.moved = true;
  return !place.moved;
}

const Transform* RigidGroups::AnchorOf(const Transform& parent, Mat4* above) {
  *above = Mat4(1);
  const Transform* anchor = &parent;
  while (anchor->Parent() && Still(*anchor)) {
    *above = anchor->LocalMatrix() * *above;
    anchor = anchor->Parent();
  }
  return anchor;
}

void RigidGroups::Update(std::span<MeshRenderer* const> drawn, std::vector<MeshRenderer*>* alone) {
  ++updates_;
  std::map<Key, std::vector<Member>> members;
  for (MeshRenderer* r : drawn) {
    const Material* m = r->DrawnMaterial();
    const Transform* parent = r->transform().Parent();
    if (r->HasMaterialInstance() || m->blend != Blend::Opaque || !parent || moving_.count(r->Id())) {
      alone->push_back(r);
      continue;
    }
    Mat4 above;
    const Transform* anchor = AnchorOf(*parent, &above);
    members[{anchor, r->gameObject().Layer(), LookIndex(*m)}].push_back(
        {r, parent, above * r->transform().LocalMatrix(), Vec3(above[3])});
  }
  std::erase_if(places_, [this](const auto& entry) { return entry.second.walked != updates_; });
  for (auto& [key, g] : groups_) g.seen = false;
  for (auto& [key, ms] : members) {
    Group& g = groups_[key];
    // A part that kept its mesh and material but not its place moves on its own.
    std::erase_if(ms, [&](const Member& member) {
      MeshRenderer* r = member.renderer;
      for (const auto& [id, mesh, material, place] : g.parts)
        if (id == r->Id() && mesh == r->mesh.get() && place != member.place) {
          moving_.insert(id);
          alone->push_back(r);
          return true;
        }
      return false;
    });
    if (ms.size() < 2) {
      for (const Member& member : ms) alone->push_back(member.renderer);
      g.parts.clear();
      g.mesh.reset();
      continue;
    }
    g.seen = true;
    auto order = [](const Member& m) {
      return std::tuple(std::floor(m.parentAt.z / kOrderCell), std::floor(m.parentAt.x / kOrderCell),
                        m.parent->gameObject().Id());
    };
    std::stable_sort(ms.begin(), ms.end(), [&](const Member& a, const Member& b) { return order(a) < order(b); });
    decltype(Group::parts) parts;
    for (const Member& member : ms) {
      const MeshRenderer* r = member.renderer;
      parts.emplace_back(r->Id(), r->mesh.get(), *r->sharedMaterial, member.place);
    }
    g.parents.clear();
    for (size_t i = 0; i < ms.size(); ++i)
      if (i == 0 || ms[i].parent != ms[i - 1].parent) g.parents.push_back(ms[i].parent);
    if (!g.mesh || g.mesh->Gone() || parts != g.parts) {
      std::vector<MeshPart> pieces;
      g.boxes.clear();
      g.starts.clear();
      g.firstParts.clear();
      uint32_t start = 0;
      for (size_t i = 0; i < ms.size(); ++i) {
        const MeshRenderer* r = ms[i].renderer;
        pieces.push_back({r->mesh.get(), ms[i].place, r->sharedMaterial->color});
        // The box in the parent's space, from the vertices, as tight as the part's own.
        const Mat4 local = r->transform().LocalMatrix();
        Bounds box{Vec3(INFINITY), Vec3(-INFINITY)};
        for (const Vertex& v : r->mesh->Vertices()) {
          const Vec3 p(local * Vec4(v.position, 1));
          box = {glm::min(box.min, p), glm::max(box.max, p)};
        }
        if (i == 0 || ms[i].parent != ms[i - 1].parent) {
          g.boxes.push_back(box);
          g.starts.push_back(start);
          g.firstParts.push_back(i);
        } else {
          g.boxes.back() = {glm::min(g.boxes.back().min, box.min), glm::max(g.boxes.back().max, box.max)};
        }
        start += static_cast<uint32_t>(r->mesh->IndexCount());
      }
      g.anchor = std::get<0>(key);
      g.layer = std::get<1>(key);
      g.look = std::make_shared<Material>(Look(std::get<2>(parts.front())));
      g.mesh = MergeMeshes(pieces);
      g.mesh->KeepOnlyOnGpu();  // a later renderer merges the group again
      g.parts = std::move(parts);
    }
  }
  std::erase_if(groups_, [](const auto& entry) { return !entry.second.seen; });
  for (auto& [key, g] : groups_) {
    g.model = g.anchor->LocalToWorld();
    g.seenBoxes.clear();
    for (size_t i = 0; i < g.boxes.size(); ++i) {
      g.seenBoxes.push_back(g.boxes[i].Transformed(g.parents[i]->LocalToWorld()));
      g.seenAll = i == 0 ? g.seenBoxes[0]
                         : Bounds{glm::min(g.seenAll.min, g.seenBoxes[i].min), glm::max(g.seenAll.max, g.seenBoxes[i].max)};
    }
  }
}

}  // namespace hh
