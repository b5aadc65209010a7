#include "engine/render/static_batches.h"

#include "engine/render/mesh_cells.h"

#include <map>
#include <tuple>

namespace hh {
namespace {

// Cells of one look and layer are joined only within a block of this many cells a side, so that a
// join stays small enough for the camera to leave it out and to be drawn in its turn nearest first.
constexpr int kJoinBlock = 4;

struct LookGroup {
  std::shared_ptr<Material> look;  // colour white: the pieces' colours are in their vertices
  int layer = 0;
  std::vector<MeshPart> parts;
  const Material* blendedMaterial = nullptr;  // blended looks keep their material and colour
};

int BlockOf(int cell) { return cell >= 0 ? cell / kJoinBlock : (cell + 1) / kJoinBlock - 1; }

Bounds BoundsOf(const Mesh& mesh) { return {mesh.BoundsMin(), mesh.BoundsMax()}; }

std::vector<LookGroup> GroupByLook(std::span<const StaticPiece> pieces) {
  std::vector<LookGroup> groups;
  for (const StaticPiece& p : pieces) {
    const bool blended = p.material->blend != Blend::Opaque;
    Material look = *p.material;
    if (!blended) look.color = {1, 1, 1, 1};
    LookGroup* group = nullptr;
    for (LookGroup& g : groups)
      if (g.layer == p.layer && (blended ? g.blendedMaterial == p.material : !g.blendedMaterial && *g.look == look)) {
        group = &g;
        break;
      }
    if (!group) {
      group = &groups.emplace_back();
      group->look = std::make_shared<Material>(look);
      group->layer = p.layer;
      if (blended) group->blendedMaterial = p.material;
    }
    group->parts.push_back({p.mesh, p.transform, blended ? Color{1, 1, 1, 1} : p.material->color});
  }
  return groups;
}

// Which lamps reach the box, one bit each.
std::vector<bool> LampsReaching(std::span<const LightData> lamps, const Bounds& box) {
  std::vector<bool> reached;
  for (const LightData& l : lamps)
    if (l.kind != LightKind::Directional) reached.push_back(Reaches(l, box));
  return reached;
}

// The cells as joins of neighbours (sharing a side) in one block that the same lamps reach.
std::vector<std::vector<const MeshCell*>> JoinNeighbours(const std::vector<MeshCell>& cells,
                                                         std::span<const LightData> lamps) {
  std::map<std::pair<int, int>, const MeshCell*> at;
  std::map<std::pair<int, int>, std::vector<bool>> reached;
  for (const MeshCell& c : cells) {
    at[{c.x, c.z}] = &c;
    reached[{c.x, c.z}] = LampsReaching(lamps, BoundsOf(*c.mesh));
  }
  std::vector<std::vector<const MeshCell*>> joins;
  std::map<std::pair<int, int>, bool> taken;
  for (const MeshCell& first : cells) {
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
        if (reached[next] != reached[{first.x, first.z}]) continue;
        taken[next] = true;
        open.push_back(next);
      }
    }
  }
  return joins;
}

Bounds Around(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

std::vector<StaticBatch> BuildStaticBatches(std::span<const StaticPiece> pieces, float cellSize,
                                            std::span<const LightData> lamps) {
  std::vector<StaticBatch> out;
  for (const LookGroup& group : GroupByLook(pieces)) {
    const std::vector<MeshCell> cells = CutIntoCells(group.parts, cellSize);
    if (group.blendedMaterial) {
      for (const MeshCell& c : cells) {
        const Bounds box = BoundsOf(*c.mesh);
        out.push_back({group.look, c.mesh, group.layer, box, {box}});
      }
      continue;
    }
    for (const auto& join : JoinNeighbours(cells, lamps)) {
      StaticBatch batch{group.look, nullptr, group.layer, BoundsOf(*join.front()->mesh), {}};
      std::vector<MeshPart> parts;
      for (const MeshCell* c : join) {
        batch.cells.push_back(BoundsOf(*c->mesh));
        batch.bounds = Around(batch.bounds, batch.cells.back());
        parts.push_back({c->mesh.get()});
      }
      batch.mesh = join.size() == 1 ? join.front()->mesh : MergeMeshes(parts);
      out.push_back(std::move(batch));
    }
  }
  return out;
}

}  // namespace hh
