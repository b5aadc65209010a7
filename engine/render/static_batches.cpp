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

// A cell's geometry of one look (one material's, or several colours' that the same lamps reach:
// merging them lights no pixel by more lamps than before).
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
  // Every material's cells, each with the lamps that reach it, as units under their key.
  std::vector<std::pair<JoinKey, std::vector<Unit>>> keyed;
  auto unitsOf = [&](JoinKey key) -> std::vector<Unit>& {
    for (auto& [k, units] : keyed)
      if (k == key) return units;
    return keyed.emplace_back(std::move(key), std::vector<Unit>{}).second;
  };
  for (const MaterialGroup& group : GroupByMaterial(pieces)) {
    const bool blended = group.material->blend != Blend::Opaque;
    Material look = *group.material;
    if (!blended) look.color = {1, 1, 1, 1};
    for (MeshCell& c : CutIntoCells(group.parts, cellSize)) {
      std::vector<Unit>& units =
          unitsOf({look, blended ? group.material : nullptr, group.layer, LampsReaching(lamps, BoundsOf(*c.mesh))});
      auto same = std::find_if(units.begin(), units.end(), [&](const Unit& u) { return u.x == c.x && u.z == c.z; });
      if (same == units.end()) units.push_back({c.x, c.z, std::move(c.mesh)});
      else same->mesh = MergeMeshes(std::vector<MeshPart>{{same->mesh.get()}, {c.mesh.get()}});
    }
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
