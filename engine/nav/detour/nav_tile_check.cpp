// Every count and index of a packed Detour tile checked against the tile's own size and counts, so
// that nothing Detour reads through them lies outside the tile. Detour itself checks only the magic
// and version. Only what the bake makes is accepted: ground polygons, no off-mesh connections.
#include "engine/nav/detour/nav_impl.h"

#include <cmath>
#include <cstring>

namespace hh {
namespace {

// Far above a bake's tile (64 x 64 cells), low enough that no size sum overflows.
constexpr int kMaxCount = 1 << 20;
constexpr int kMaxTiles = 4096;
constexpr int kMaxGridPolys = 1 << 22;  // what the bake gives a grid of one tile
constexpr float kMaxOrigin = 1e6f;      // scene coordinates are bounded so
constexpr float kMinTileSize = 0.1f;    // world units; the bake's tiles are 64 cells wide
constexpr float kMaxTileSize = 1000.0f;

uint64_t Align4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

// Finite and small enough that Detour's squared distances stay finite: an infinite one is never
// "nearer", and Detour then reads through a null pointer.
bool Finite(const float* v, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!(std::fabs(v[i]) <= kNavCoordinateLimit)) return false;
  return true;
}

template <class T>
const T* At(const unsigned char* data, uint64_t offset) {
  return reinterpret_cast<const T*>(data + offset);
}

// Twice the signed area of the triangle a, b, c on the ground plane, as Detour reckons it.
float Area2(const float* a, const float* b, const float* c) {
  return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}

// Detour walks from polygon to polygon across shared edges (a ray cast follows them until the ray
// ends, with no bound of its own): each polygon must be convex and turn the same way as the bake
// makes them, and each inner neighbour must share the edge back. Polygons folded onto one another
// would hand a ray back and forth for ever.
std::string CheckShape(const dtPoly* polys, int i, const float* verts, int polyCount) {
  const dtPoly& p = polys[i];
  const int n = p.vertCount;
  auto corner = [&](int k) { return verts + 3 * p.verts[(k + n) % n]; };
  float area = 0;
  for (int k = 1; k + 1 < n; ++k) area += Area2(corner(0), corner(k), corner(k + 1));
  if (!(area > 0)) return "a polygon has no area or turns the wrong way";
  // Corners in a line may come out a rounding error either way.
  auto length = [](const float* a, const float* b) { return std::hypot(b[0] - a[0], b[2] - a[2]); };
  for (int k = 0; k < n; ++k) {
    const float* a = corner(k - 1);
    const float* b = corner(k);
    const float* c = corner(k + 1);
    if (Area2(a, b, c) < -1e-4f * length(a, b) * length(b, c)) return "a polygon is not convex";
  }
  for (int k = 0; k < n; ++k) {
    const unsigned short nei = p.neis[k];
    if (nei == 0 || (nei & DT_EXT_LINK)) continue;
    const dtPoly& other = polys[nei - 1];
    bool shared = false;
    for (int m = 0; m < other.vertCount && !shared; ++m)
      shared = other.neis[m] == i + 1 && other.verts[m] == p.verts[(k + 1) % n] &&
               other.verts[(m + 1) % other.vertCount] == p.verts[k];
    if (!shared || nei - 1 == i || nei > polyCount) return "a polygon's neighbour does not share its edge back";
  }
  return {};
}

}  // namespace

std::string CheckNavParams(const dtNavMeshParams& p) {
  for (float v : p.orig)
    if (!std::isfinite(v) || std::fabs(v) > kMaxOrigin) return "the tile grid's origin is out of bounds";
  // A query walks every grid cell its box covers: tiny tiles would make that endless.
  for (float size : {p.tileWidth, p.tileHeight})
    if (!(size >= kMinTileSize && size <= kMaxTileSize)) return "the tile grid's tile size is out of bounds";
  if (p.maxTiles < 1 || p.maxTiles > kMaxTiles) return "the tile limit is out of bounds";
  if (p.maxPolys < 1 || p.maxPolys > kMaxGridPolys) return "the polygon limit is out of bounds";
  // A polygon's reference packs its tile and index into 22 bits beside the salt; Detour's own check
  // of that wraps around and lets wider grids through, whose references then alias.
  auto bits = [](int n) {
    int b = 0;
    while ((1 << b) < n) ++b;
    return b;
  };
  if (bits(p.maxTiles) + bits(p.maxPolys) > 22) return "the tile and polygon limits do not fit a reference";
  return {};
}

std::string CheckNavTile(const unsigned char* data, size_t size, const dtNavMeshParams& params) {
  dtMeshHeader h;
  if (size < sizeof h) return "a tile is shorter than its header";
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "a tile is not a navigation tile";
  for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                    h.bvNodeCount, h.offMeshConCount})
    if (count < 0 || count > kMaxCount) return "a tile's count is out of bounds";
  if (h.polyCount < 1 || h.polyCount > params.maxPolys) return "a tile's polygon count is out of bounds";
  if (h.vertCount < 3 || h.maxLinkCount < 1) return "a tile has too few vertices or links";
  if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return "a tile has off-mesh connections";
  if (h.detailMeshCount != h.polyCount) return "a tile's detail meshes do not match its polygons";
  if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !std::isfinite(h.walkableHeight) ||
      !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
    return "a tile's bounds or agent sizes are not finite numbers within bounds";
  for (int k = 0; k < 3; ++k)
    if (!(h.bmin[k] <= h.bmax[k])) return "a tile's bounds are inverted";
  if (h.x < 0 || h.y < 0 || h.x >= kMaxTiles || h.y >= kMaxTiles || h.layer != 0)
    return "a tile's place in the grid is out of bounds";
  // Detour finds a tile by its grid cell and the polygons in it by its bounds: the two must agree.
  const float slackX = params.tileWidth * 0.01f, slackZ = params.tileHeight * 0.01f;
  if (std::fabs(h.bmin[0] - (params.orig[0] + static_cast<float>(h.x) * params.tileWidth)) > slackX ||
      std::fabs(h.bmin[2] - (params.orig[2] + static_cast<float>(h.y) * params.tileHeight)) > slackZ ||
      h.bmax[0] - h.bmin[0] > params.tileWidth + slackX || h.bmax[2] - h.bmin[2] > params.tileHeight + slackZ)
    return "a tile's bounds do not match its place in the grid";

  // The sections in Detour's order, each padded to 4 bytes; together exactly the tile.
  const uint64_t vertsAt = Align4(sizeof(dtMeshHeader));
  const uint64_t polysAt = vertsAt + Align4(sizeof(float) * 3 * uint64_t(h.vertCount));
  const uint64_t linksAt = polysAt + Align4(sizeof(dtPoly) * uint64_t(h.polyCount));
  const uint64_t detailMeshesAt = linksAt + Align4(sizeof(dtLink) * uint64_t(h.maxLinkCount));
  const uint64_t detailVertsAt = detailMeshesAt + Align4(sizeof(dtPolyDetail) * uint64_t(h.detailMeshCount));
  const uint64_t detailTrisAt = detailVertsAt + Align4(sizeof(float) * 3 * uint64_t(h.detailVertCount));
  const uint64_t bvAt = detailTrisAt + Align4(4 * uint64_t(h.detailTriCount));
  const uint64_t end = bvAt + Align4(sizeof(dtBVNode) * uint64_t(h.bvNodeCount));
  if (end != size) return "a tile's counts do not add up to its size";

  if (!Finite(At<float>(data, vertsAt), 3 * size_t(h.vertCount)) ||
      !Finite(At<float>(data, detailVertsAt), 3 * size_t(h.detailVertCount)))
    return "a tile's vertex is not a finite number within bounds";
  const auto* polys = At<dtPoly>(data, polysAt);
  const auto* details = At<dtPolyDetail>(data, detailMeshesAt);
  const auto* tris = At<unsigned char>(data, detailTrisAt);
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = polys[i];
    if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
      return "a polygon's kind or corner count is out of bounds";
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return "a polygon's corner is outside the vertex list";
      const unsigned short n = p.neis[j];
      if (n & DT_EXT_LINK ? (n & ~DT_EXT_LINK) > 7 : n > h.polyCount) return "a polygon's neighbour is out of bounds";
    }
  }
  // Shapes once every polygon's corners are known to be in bounds: they look at the neighbours too.
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = polys[i];
    if (std::string fault = CheckShape(polys, i, At<float>(data, vertsAt), h.polyCount); !fault.empty()) return fault;
    const dtPolyDetail& d = details[i];
    if (uint64_t(d.vertBase) + d.vertCount > uint64_t(h.detailVertCount) ||
        uint64_t(d.triBase) + d.triCount > uint64_t(h.detailTriCount))
      return "a polygon's detail mesh is outside the detail lists";
    // The nearest point on a polygon is sought along its detail triangles' outline edges; with none,
    // Detour would read through a null pointer.
    bool outlined = false;
    for (unsigned t = d.triBase; t < d.triBase + d.triCount; ++t) {
      const unsigned char* tri = tris + 4 * t;
      for (int k = 0; k < 3; ++k) {
        if (tri[k] >= p.vertCount + d.vertCount) return "a detail triangle's corner is out of bounds";
        outlined = outlined || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) != 0;
      }
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) return "a detail triangle has a repeated corner";
    }
    if (!outlined) return "a polygon's detail mesh has no outline edge";
  }
  if (h.bvNodeCount > 0) {
    if (!std::isfinite(h.bvQuantFactor) || !(h.bvQuantFactor > 0)) return "a tile's bounding tree scale is off";
    for (int k = 0; k < 3; ++k)
      if ((h.bmax[k] - h.bmin[k]) * h.bvQuantFactor > 65535) return "a tile's bounding tree scale is off";
    const auto* nodes = At<dtBVNode>(data, bvAt);
    for (int i = 0; i < h.bvNodeCount; ++i) {
      const int index = nodes[i].i;
      // A leaf names a polygon; an inner node the number of nodes to skip past its subtree.
      if (index >= 0 ? index >= h.polyCount : -int64_t(index) > h.bvNodeCount - i)
        return "a bounding tree node is out of bounds";
    }
  }
  return {};
}

}  // namespace hh
