#include "engine/render/mesh_cells.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace hh {
namespace {

using Polygon = std::vector<Vertex>;

struct CellGeometry {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};
using Cells = std::map<std::pair<int, int>, CellGeometry>;

bool Before(const Vertex& a, const Vertex& b) {
  return std::tie(a.position.x, a.position.y, a.position.z) < std::tie(b.position.x, b.position.y, b.position.z);
}

// The point of edge a-b where coordinate axis equals at. The edge is taken in one fixed order, so the
// two triangles that share it get the very same point and their pieces meet without a crack.
Vertex Cut(const Vertex& a, const Vertex& b, int axis, float at) {
  const Vertex& p = Before(a, b) ? a : b;
  const Vertex& q = Before(a, b) ? b : a;
  const float t = (at - p.position[axis]) / (q.position[axis] - p.position[axis]);
  // p + (q - p) t keeps an attribute that is equal at both ends exactly as it is.
  auto lerp = [t](auto from, auto to) { return from + (to - from) * t; };
  Vertex v;
  v.position = lerp(p.position, q.position);
  v.position[axis] = at;
  v.normal = lerp(p.normal, q.normal);
  v.color = lerp(p.color, q.color);
  v.uv = lerp(p.uv, q.uv);
  return v;
}

// The convex polygon's parts below and above the line axis = at. A polygon with no corner strictly
// on one side goes whole to the other (one lying on the line goes below), so no face is drawn twice.
void Split(const Polygon& in, int axis, float at, Polygon* below, Polygon* above) {
  below->clear();
  above->clear();
  bool anyBelow = false, anyAbove = false;
  for (const Vertex& v : in) {
    anyBelow |= v.position[axis] < at;
    anyAbove |= v.position[axis] > at;
  }
  if (!anyBelow || !anyAbove) {
    *(anyAbove ? above : below) = in;
    return;
  }
  for (size_t i = 0; i < in.size(); ++i) {
    const Vertex& a = in[i];
    const Vertex& b = in[(i + 1) % in.size()];
    const float da = a.position[axis] - at, db = b.position[axis] - at;
    if (da <= 0) below->push_back(a);
    if (da >= 0) above->push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const Vertex c = Cut(a, b, axis, at);
      below->push_back(c);
      above->push_back(c);
    }
  }
}

void AddPolygon(const Polygon& polygon, CellGeometry* cell) {
  if (polygon.size() < 3) return;
  const auto base = static_cast<uint32_t>(cell->vertices.size());
  cell->vertices.insert(cell->vertices.end(), polygon.begin(), polygon.end());
  for (uint32_t k = 1; k + 1 < polygon.size(); ++k) cell->indices.insert(cell->indices.end(), {base, base + k, base + k + 1});
}

int CellOf(float coordinate, float size) { return static_cast<int>(std::floor(coordinate / size)); }

// The cells a span from lo to hi covers; one that ends on a cell line stops below it.
std::pair<int, int> CellsOf(float lo, float hi, float size) {
  const int first = CellOf(lo, size);
  return {first, std::max(first, static_cast<int>(std::ceil(hi / size)) - 1)};
}

// Slices the polygon along every cell line of axis it crosses, lowest first; each slice goes to
// emit with its cell index along that axis, kept within the cells of its part (so a box's side on
// a cell line stays with the rest of the box).
template <class Emit>
void Slice(Polygon polygon, int axis, float size, std::pair<int, int> partCells, Emit&& emit) {
  float lo = polygon.front().position[axis], hi = lo;
  for (const Vertex& v : polygon) {
    lo = std::min(lo, v.position[axis]);
    hi = std::max(hi, v.position[axis]);
  }
  auto [first, last] = CellsOf(lo, hi, size);
  first = std::clamp(first, partCells.first, partCells.second);
  last = std::clamp(last, first, partCells.second);
  Polygon below, above;
  for (int cell = first; cell < last; ++cell) {
    Split(polygon, axis, static_cast<float>(cell + 1) * size, &below, &above);
    if (below.size() >= 3) emit(below, cell);
    polygon.swap(above);
    if (polygon.size() < 3) return;
  }
  emit(polygon, last);
}

void AddSliced(const Mesh& world, float size, Cells* cells) {
  const auto& v = world.Vertices();
  const auto& idx = world.Indices();
  const auto xs = CellsOf(world.BoundsMin().x, world.BoundsMax().x, size);
  const auto zs = CellsOf(world.BoundsMin().z, world.BoundsMax().z, size);
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Slice({v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]}, 0, size, xs, [&](const Polygon& strip, int x) {
      Slice(strip, 2, size, zs, [&](const Polygon& piece, int z) { AddPolygon(piece, &(*cells)[{x, z}]); });
    });
  }
}

void AddWhole(const Mesh& world, CellGeometry* cell) {
  const auto base = static_cast<uint32_t>(cell->vertices.size());
  cell->vertices.insert(cell->vertices.end(), world.Vertices().begin(), world.Vertices().end());
  for (uint32_t i : world.Indices()) cell->indices.push_back(base + i);
}

}  // namespace

std::vector<MeshCell> CutIntoCells(std::span<const MeshPart> parts, float cellSize) {
  Cells cells;
  for (const MeshPart& part : parts) {
    const std::shared_ptr<Mesh> world = MergeMeshes(std::span(&part, 1));
    const Vec3 lo = world->BoundsMin(), hi = world->BoundsMax();
    if (hi.x - lo.x > cellSize || hi.z - lo.z > cellSize) {
      AddSliced(*world, cellSize, &cells);
    } else {
      const Vec3 center = (lo + hi) * 0.5f;
      AddWhole(*world, &cells[{CellOf(center.x, cellSize), CellOf(center.z, cellSize)}]);
    }
  }
  std::vector<MeshCell> out;
  for (auto& [key, geometry] : cells) {
    if (geometry.indices.empty()) continue;
    out.push_back({key.first, key.second,
                   std::make_shared<Mesh>(std::move(geometry.vertices), std::move(geometry.indices))});
  }
  return out;
}

}  // namespace hh
