#include "engine/render/static_batches.h"

#include "engine/render/mesh_cells.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace hh {
namespace {

// Cells are joined only within a block of this many cells a side, so that a join stays small
// enough for the camera to leave it out and to be drawn in its turn nearest first.
constexpr int kJoinBlock = 8;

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

// What may share a draw: one look (a material but for its colour; a blended material itself),
// layer, set of reaching lamps and whether it is baked.
bool SameJoin(const StaticUnit& a, const StaticUnit& b) {
  return a.look == b.look && a.blended == b.blended && a.layer == b.layer && a.lamps == b.lamps && a.baked == b.baked;
}

// The units (of one join key) as joins of neighbours (sharing a side) within one block.
std::vector<std::vector<const StaticUnit*>> JoinNeighbours(const std::vector<const StaticUnit*>& units) {
  std::map<std::pair<int, int>, const StaticUnit*> at;
  for (const StaticUnit* u : units) at[{u->x, u->z}] = u;
  std::vector<std::vector<const StaticUnit*>> joins;
  std::map<std::pair<int, int>, bool> taken;
  for (const StaticUnit* first : units) {
    if (taken[{first->x, first->z}]) continue;
    auto& join = joins.emplace_back();
    std::vector<std::pair<int, int>> open{{first->x, first->z}};
    taken[open.front()] = true;
    while (!open.empty()) {
      const auto [x, z] = open.back();
      open.pop_back();
      join.push_back(at[{x, z}]);
      for (const auto& next : {std::pair{x + 1, z}, std::pair{x - 1, z}, std::pair{x, z + 1}, std::pair{x, z - 1}}) {
        if (!at.count(next) || taken[next]) continue;
        if (BlockOf(next.first) != BlockOf(first->x) || BlockOf(next.second) != BlockOf(first->z)) continue;
        taken[next] = true;
        open.push_back(next);
      }
    }
  }
  return joins;
}

StaticBatch Joined(const std::shared_ptr<Material>& look, const std::vector<const StaticUnit*>& join) {
  StaticBatch batch{look, nullptr, join.front()->layer, join.front()->baked, BoundsOf(*join.front()->mesh), {}, {}};
  std::vector<MeshPart> parts;
  uint32_t start = 0;
  for (const StaticUnit* u : join) {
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

std::vector<StaticUnit> CutStaticPieces(std::span<const StaticPiece> pieces, float cellSize,
                                        std::span<const LightData> lamps) {
  // Every material's cells, each with the lamps that reach it; in a cell, the colours of one look
  // share a unit while together they are reached by no more lamps than a draw takes.
  std::vector<StaticUnit> units;
  for (const MaterialGroup& group : GroupByMaterial(pieces)) {
    const bool blended = group.material->blend != Blend::Opaque;
    Material look = *group.material;
    if (!blended) look.color = {1, 1, 1, 1};
    for (MeshCell& c : CutIntoCells(group.parts, cellSize)) {
      const std::vector<bool> reached = LampsReaching(lamps, BoundsOf(*c.mesh));
      auto fits = [&](const StaticUnit& u) {
        if (u.x != c.x || u.z != c.z || u.layer != group.layer || !(u.look == look) ||
            u.blended != (blended ? group.material : nullptr))
          return false;
        const std::vector<bool> both = Union(u.lamps, reached);
        return std::count(both.begin(), both.end(), true) <= kLampsADrawTakes;
      };
      const auto same = std::find_if(units.begin(), units.end(), fits);
      if (same == units.end()) {
        units.push_back({look, blended ? group.material : nullptr, group.layer, reached, c.x, c.z, std::move(c.mesh)});
        continue;
      }
      same->lamps = Union(same->lamps, reached);
      same->mesh = MergeMeshes(std::vector<MeshPart>{{same->mesh.get()}, {c.mesh.get()}});
    }
  }
  return units;
}

std::vector<StaticBatch> JoinStaticUnits(std::vector<StaticUnit> units) {
  // Units of one join key, in order.
  std::vector<std::vector<const StaticUnit*>> keyed;
  for (const StaticUnit& u : units) {
    auto it = std::find_if(keyed.begin(), keyed.end(), [&](const auto& k) { return SameJoin(*k.front(), u); });
    if (it == keyed.end()) it = keyed.insert(keyed.end(), std::vector<const StaticUnit*>{});
    it->push_back(&u);
  }
  std::vector<StaticBatch> out;
  for (const auto& same : keyed) {
    const auto look = std::make_shared<Material>(same.front()->look);
    if (same.front()->blended) {  // drawn furthest first: cell by cell
      for (const StaticUnit* u : same) out.push_back(Joined(look, {u}));
      continue;
    }
    for (const auto& join : JoinNeighbours(same)) out.push_back(Joined(look, join));
  }
  return out;
}

std::vector<StaticBatch> JoinShadowCasters(std::vector<StaticUnit> units) {
  // Block, then row and cell within it: the units of one cell together.
  auto order = [](const StaticUnit& u) { return std::tuple(BlockOf(u.z), BlockOf(u.x), u.z, u.x); };
  std::erase_if(units, [](const StaticUnit& u) {
    const Bounds b = BoundsOf(*u.mesh);
    return b.max.y < 0.05f && b.max.y - b.min.y < 0.3f;
  });
  std::stable_sort(units.begin(), units.end(), [&](const StaticUnit& a, const StaticUnit& b) { return order(a) < order(b); });
  const auto look = std::make_shared<Material>();
  std::vector<StaticBatch> out;
  for (size_t first = 0; first < units.size();) {
    size_t end = first;
    while (end < units.size() && BlockOf(units[end].z) == BlockOf(units[first].z) &&
           BlockOf(units[end].x) == BlockOf(units[first].x))
      ++end;
    StaticBatch batch{look, nullptr, 0, false, BoundsOf(*units[first].mesh), {}, {}};
    std::vector<MeshPart> parts;
    uint32_t start = 0;
    for (size_t i = first; i < end; ++i) {
      const Bounds box = BoundsOf(*units[i].mesh);
      if (i == first || units[i].x != units[i - 1].x || units[i].z != units[i - 1].z) {
        batch.cellStarts.push_back(start);
        batch.cells.push_back(box);
      } else {
        batch.cells.back() = Around(batch.cells.back(), box);
      }
      batch.bounds = Around(batch.bounds, box);
      start += static_cast<uint32_t>(units[i].mesh->Indices().size());
      parts.push_back({units[i].mesh.get()});
    }
    batch.mesh = MergeMeshes(parts);
    out.push_back(std::move(batch));
    first = end;
  }
  return out;
}

void SeenRuns(const StaticBatch& batch, const Frustum& frustum, std::vector<BatchRun>* runs) {
  runs->clear();
  if (!frustum.Sees(batch.bounds)) return;
  const auto end = static_cast<uint32_t>(batch.mesh->IndexCount());
  bool open = false;
  for (size_t i = 0; i < batch.cells.size(); ++i) {
    if (!frustum.Sees(batch.cells[i])) {
      open = false;
      continue;
    }
    const uint32_t last = i + 1 < batch.cells.size() ? batch.cellStarts[i + 1] : end;
    if (open) runs->back().indexCount = last - runs->back().firstIndex;
    else runs->push_back({batch.cellStarts[i], last - batch.cellStarts[i], 0, 0});
    open = true;
  }
}

void RunsToDraw(const StaticBatch& batch, const LightData* lights, int lightCount, uint32_t evaluated,
                const Frustum& frustum, Vec3 eye, std::vector<BatchRun>* runs) {
  RunsToDraw(batch.bounds, batch.cells, batch.cellStarts, static_cast<uint32_t>(batch.mesh->IndexCount()), lights,
             lightCount, evaluated, frustum, eye, runs);
}

void RunsToDraw(const Bounds& all, std::span<const Bounds> cells, std::span<const uint32_t> cellStarts, uint32_t end,
                const LightData* lights, int lightCount, uint32_t evaluated, const Frustum& frustum, Vec3 eye,
                std::vector<BatchRun>* runs) {
  runs->clear();
  if (!frustum.Sees(all)) return;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Bounds& cell = cells[i];
    if (!frustum.Sees(cell)) continue;
    const uint32_t mask = LightMaskFor(lights, lightCount, cell) & evaluated;
    const uint32_t last = i + 1 < cells.size() ? cellStarts[i + 1] : end;
    const float distance = Distance(cell.Center(), eye);
    // Unseen cells between two seen ones of the same lamps cost only their vertices: one run. A
    // few triangles whose lamps are a part of their neighbour's (or take in all of its) ride along
    // with it: a draw of their own costs more than their pixels pay for the lamps they gain.
    const bool joins = !runs->empty() && [&] {
      const BatchRun& prev = runs->back();
      if (prev.lightMask == mask) return true;
      const uint32_t both = prev.lightMask | mask;
      const bool nested = both == prev.lightMask || both == mask;
      return nested && std::min(last - cellStarts[i], prev.indexCount) <= 3 * kRideAlongTriangles;
    }();
    if (joins) {
      runs->back().lightMask |= mask;
      runs->back().indexCount = last - runs->back().firstIndex;
      runs->back().distance = std::min(runs->back().distance, distance);
    } else {
      runs->push_back({cellStarts[i], last - cellStarts[i], mask, distance});
    }
  }
}

}  // namespace hh
