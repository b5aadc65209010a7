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

uint64_t Align4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

bool Finite(const float* v, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

template <class T>
const T* At(const unsigned char* data, uint64_t offset) {
  return reinterpret_cast<const T*>(data + offset);
}

}  // namespace

std::string CheckNavParams(const dtNavMeshParams& p) {
  if (!Finite(p.orig, 3) || !std::isfinite(p.tileWidth) || !std::isfinite(p.tileHeight) || !(p.tileWidth > 0) ||
      !(p.tileHeight > 0))
    return "the tile grid's origin or size is not a finite positive number";
  if (p.maxTiles < 1 || p.maxTiles > kMaxTiles) return "the tile limit is out of bounds";
  if (p.maxPolys < 1 || p.maxPolys > kMaxGridPolys) return "the polygon limit is out of bounds";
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
    return "a tile's bounds or agent sizes are not finite numbers";
  for (int k = 0; k < 3; ++k)
    if (!(h.bmin[k] <= h.bmax[k])) return "a tile's bounds are inverted";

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
    return "a tile's vertex is not a finite number";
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
    const dtPolyDetail& d = details[i];
    if (uint64_t(d.vertBase) + d.vertCount > uint64_t(h.detailVertCount) ||
        uint64_t(d.triBase) + d.triCount > uint64_t(h.detailTriCount))
      return "a polygon's detail mesh is outside the detail lists";
    for (unsigned t = d.triBase; t < d.triBase + d.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (tris[4 * t + k] >= p.vertCount + d.vertCount) return "a detail triangle's corner is out of bounds";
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
