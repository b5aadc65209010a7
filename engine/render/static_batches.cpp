#include "engine/render/static_batches.h"

#include "engine/render/mesh_cells.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace hh {
namespace {

// Cells are joined only within a block of this many cells a side, so that a join stays small
// enough for the camera to leave it out and to be drawn in its turn nearest first.
constexpr int kJoinBlock = 4;

int BlockOf(int cell) { return cell >= 0 ? cell / kJoinBlock : (cell + 1) / kJoinBlock - 1; }

Bounds BoundsOf(const Mesh& mesh) { return {mesh.BoundsMin(), mesh.BoundsMax()}; }

Bounds Around(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// Which lamps reach the box, one bit each.
std::vector<bool> LampsReaching(std::span<const LightData> lamps, const Bounds& box) {
  std::vector<bool> reached;
  for (const LightData& l : lamps)
    if (l.kind != LightKind::Directional) reached.push_back(Reaches(l, box));
  return reached;
}

std::vector<bool> Union(const std::vector<bool>& a, const std::vector<bool>& b) {
  std::vector<bool> both = a;
  for (size_t i = 0; i < both.size() && i < b.size(); ++i) both[i] = both[i] || b[i];
  return both;
}

// Lamps besides the sun that one draw evaluates (device.h's kMaxLights, one kept for the sun).
constexpr long kLampsADrawTakes = kMaxLights - 1;

// One material's pieces of one layer, coloured in their vertices unless blended.
struct MaterialGroup {
  const Material* material;
  int layer;
  std::vector<MeshPart> parts;
};

std::vector<MaterialGroup> GroupByMaterial(std::span<const StaticPiece> pieces) {
  std::map<std::pair<const Material*, int>, size_t> index;
  std::vector<MaterialGroup> groups;
  for (const StaticPiece& p : pieces) {
    auto [it, added] = index.try_emplace({p.material, p.layer}, groups.size());
    if (added) groups.push_back({p.material, p.layer, {}});
    const bool blended = p.material->blend != Blend::Opaque;
    groups[it->second].parts.push_back({p.mesh, p.transform, blended ? Color{1, 1, 1, 1} : p.material->color});
  }
  return groups;
}

// A cell's geometry of one look: one material's, or several colours' together.
struct Unit {
  int x, z;
  std::shared_ptr<Mesh> mesh;
};

// What may share a draw: one look (a material but for its colour; a blended material itself), layer
// and set of reaching lamps.
struct JoinKey {
  Material look;
  const Material* blended;
  int layer;
  std::vector<bool> lamps;
  bool operator==(const JoinKey&) const = default;
};

// The units of one key as joins of neighbours (sharing a side) within one block.
std::vector<std::vector<const Unit*>> JoinNeighbours(const std::vector<Unit>& units) {
  std::map<std::pair<int, int>, const Unit*> at;
  for (const Unit& u : units) at[{u.x, u.z}] = &u;
  std::vector<std::vector<const Unit*>> joins;
  std::map<std::pair<int, int>, bool> taken;
  for (const Unit& first : units) {
    if (taken[{first.x, first.z}]) continue;
    auto& join = joins.emplace_back();
    std::vector<std::pair<int, int>> open{{first.x, first.z}};
    taken[open.front()] = true;
    while (!open.empty()) {
      const auto [x, z] = open.back();
      open.pop_back();
      join.push_back(at[{x, z}]);
      for (const auto& next : {std::pair{x + 1, z}, std::pair{x - 1, z}, std::pair{x, z + 1}, std::pair{x, z - 1}}) {
        if (!at.count(next) || taken[next]) continue;
        if (BlockOf(next.first) != BlockOf(first.x) || BlockOf(next.second) != BlockOf(first.z)) continue;
        taken[next] = true;
        open.push_back(next);
      }
    }
  }
  return joins;
}

StaticBatch Joined(const std::shared_ptr<Material>& look, int layer, const std::vector<const Unit*>& join) {
  StaticBatch batch{look, nullptr, layer, BoundsOf(*join.front()->mesh), {}, {}};
  std::vector<MeshPart> parts;
  uint32_t start = 0;
  for (const Unit* u : join) {
    batch.cellStarts.push_back(start);
    start += static_cast<uint32_t>(u->mesh->Indices().size());
    batch.cells.push_back(BoundsOf(*u->mesh));
    batch.bounds = Around(batch.bounds, batch.cells.back());
    parts.push_back({u->mesh.get()});
  }
  batch.mesh = join.size() == 1 ? join.front()->mesh : MergeMeshes(parts);
  return batch;
}

}  // namespace

std::vector<StaticBatch> BuildStaticBatches(std::span<const StaticPiece> pieces, float cellSize,
                                            std::span<const LightData> lamps) {
  // Every material's cells, each with the lamps that reach it; in a cell, the colours of one look
  // share a unit while together they are reached by no more lamps than a draw takes.
  struct Placed {
    JoinKey key;
    Unit unit;
  };
  std::vector<Placed> placed;
  for (const MaterialGroup& group : GroupByMaterial(pieces)) {
    const bool blended = group.material->blend != Blend::Opaque;
    Material look = *group.material;
    if (!blended) look.color = {1, 1, 1, 1};
    for (MeshCell& c : CutIntoCells(group.parts, cellSize)) {
      const std::vector<bool> reached = LampsReaching(lamps, BoundsOf(*c.mesh));
      auto fits = [&](const Placed& p) {
        if (p.unit.x != c.x || p.unit.z != c.z || p.key.layer != group.layer || p.key.look != look ||
            p.key.blended != (blended ? group.material : nullptr))
          return false;
        return std::ranges::count(Union(p.key.lamps, reached), true) <= kLampsADrawTakes;
      };
      const auto same = std::find_if(placed.begin(), placed.end(), fits);
      if (same == placed.end()) {
        placed.push_back({{look, blended ? group.material : nullptr, group.layer, reached}, {c.x, c.z, std::move(c.mesh)}});
        continue;
      }
      same->key.lamps = Union(same->key.lamps, reached);
      same->unit.mesh = MergeMeshes(std::vector<MeshPart>{{same->unit.mesh.get()}, {c.mesh.get()}});
    }
  }
  // Units of one key, in order.
  std::vector<std::pair<JoinKey, std::vector<Unit>>> keyed;
  for (Placed& p : placed) {
    auto it = std::find_if(keyed.begin(), keyed.end(), [&](const auto& k) { return k.first == p.key; });
    if (it == keyed.end()) it = keyed.insert(keyed.end(), {p.key, {}});
    it->second.push_back(std::move(p.unit));
  }
  std::vector<StaticBatch> out;
  for (const auto& [key, units] : keyed) {
    const auto look = std::make_shared<Material>(key.look);
    if (key.blended) {  // drawn furthest first: cell by cell
      for (const Unit& u : units) out.push_back(Joined(look, key.layer, {&u}));
      continue;
    }
    for (const auto& join : JoinNeighbours(units)) out.push_back(Joined(look, key.layer, join));
  }
  return out;
}

void RunsToDraw(const StaticBatch& batch, const LightData* lights, int lightCount, const Frustum& frustum,
                Vec3 eye, std::vector<BatchRun>* runs) {
  runs->clear();
  if (!frustum.Sees(batch.bounds)) return;
  const auto end = static_cast<uint32_t>(batch.mesh->Indices().size());
  for (size_t i = 0; i < batch.cells.size(); ++i) {
    const Bounds& cell = batch.cells[i];
    if (!frustum.Sees(cell)) continue;
    const uint32_t mask = LightMaskFor(lights, lightCount, cell);
    const uint32_t last = i + 1 < batch.cells.size() ? batch.cellStarts[i + 1] : end;
    const float distance = Distance(cell.Center(), eye);
    // Unseen cells between two seen ones of the same lamps cost only their vertices: one run.
    if (!runs->empty() && runs->back().lightMask == mask) {
      runs->back().indexCount = last - runs->back().firstIndex;
      runs->back().distance = std::min(runs->back().distance, distance);
    } else {
      runs->push_back({batch.cellStarts[i], last - batch.cellStarts[i], mask, distance});
    }
  }
}

}  // namespace hh
