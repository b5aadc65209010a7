// The Recast bake: per tile, rasterise, filter, erode by the agent radius, partition into regions,
// build polygons and the height detail, and pack a Detour tile. Tiles keep each region's outline
// small; one tile over a whole plot of obstacles makes the polygon step very slow.
#include "engine/nav/detour/nav_impl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace hh {
namespace {

// The free function is a template argument, so the deleter stores nothing, and each early return
// in BakeTile releases its Recast objects.
template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RcPtr = std::unique_ptr<T, RcDeleter<T, Free>>;

constexpr unsigned short kWalkFlag = 1;
// Cells along one side of a tile, without the border.
constexpr int kTileCells = 64;

// Appends the value's raw bytes, so T must be trivially copyable and the reader must use the same
// layout and byte order.
template <class T>
void Put(std::vector<uint8_t>& out, const T& value) {
  auto* p = reinterpret_cast<const uint8_t*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}

// Returns an empty string when the input is usable. The bake later indexes vertices and flags
// without further checks, so the sizes and indices have to be proven here.
std::string Check(const NavGeometry& g, const NavBakeSettings& s) {
  if (g.indices.empty() || g.indices.size() % 3 != 0) return "the geometry needs whole triangles, at least one";
  if (g.walkable.size() != g.TriangleCount()) return "the geometry needs one walkable flag per triangle";
  for (int i : g.indices)
    if (i < 0 || static_cast<size_t>(i) >= g.vertices.size()) return "a triangle index is outside the vertex list";
  for (const Vec3& v : g.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not a finite number";
  bool anyWalkable = false;
  for (uint8_t w : g.walkable) anyWalkable |= w != 0;
  if (!anyWalkable) return "no triangle is marked walkable";
  // Written as !(x > 0) rather than x <= 0 so that NaN is rejected too.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentRadius >= 0) || !(s.agentHeight > 0) ||
      !(s.agentMaxClimb >= 0) || !(s.agentMaxSlope > 0 && s.agentMaxSlope < 90))
    return "the bake settings are out of range (sizes must be positive, the slope in 0..90 degrees)";
  return {};
}

// Converts world sizes into cells, rounding against the agent: height and radius up, climb down.
// With cells 0.3 wide and 0.25 high, a height of 1.9 becomes 8, a radius of 0.4 becomes 2 and a
// climb of 0.4 becomes 1.
rcConfig BaseConfig(const NavGeometry& g, const NavBakeSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Region settings are side lengths in cells and Recast wants areas: 8 becomes 64.
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  cfg.maxVertsPerPoly = 6;
  // Zero turns off the extra height samples.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  cfg.tileSize = kTileCells;
  // The border lets erosion and regions at a tile's edge see the neighbouring ground, so adjoining
  // tiles agree. A radius of 2 cells gives a border of 5 and a grid of 64 + 10 = 74 cells a side.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = kTileCells + 2 * cfg.borderSize;
  // Bounds of the whole geometry. BakeTiles replaces x and z for each tile and keeps the height
  // range.
  rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), cfg.bmin, cfg.bmax);
  return cfg;
}

// One tile: cfg's bounds are the tile's own, the border is added here. Empty when nothing is walkable
// there; error is set only on a real failure.
std::vector<uint8_t> BakeTile(const NavGeometry& g, const NavBakeSettings& s, rcConfig cfg, int tx, int ty,
                              std::string& error) {
  rcContext ctx(false);
  const float* verts = &g.vertices[0].x;
  const int nv = static_cast<int>(g.vertices.size());
  // Saved before the border widens cfg, because the packed tile must carry its own edges for
  // Detour to join it to its neighbours.
  const float tileBmin[3] = {cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]};
  const float tileBmax[3] = {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]};
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] -= border;
  cfg.bmin[2] -= border;
  cfg.bmax[0] += border;
  cfg.bmax[2] += border;
  // Only the triangles that reach into the tile and its border.
  std::vector<int> tris;
  for (size_t t = 0; t < g.TriangleCount(); ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const Vec3& v = g.vertices[g.indices[3 * t + k]];
      lo[0] = std::min(lo[0], v.x), lo[1] = std::min(lo[1], v.z);
      hi[0] = std::max(hi[0], v.x), hi[1] = std::max(hi[1], v.z);
    }
    // Compares only the triangle's box in x and z, so a few triangles that miss the tile may be
    // kept; rasterising clips them away.
    if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
    tris.push_back(static_cast<int>(t));
  }
  if (tris.empty()) return {};
  std::vector<int> indices;
  std::vector<unsigned char> walkable;
  for (int t : tris) {
    // Only the indices are copied. They still point into the full vertex list, which is why verts
    // and nv cover all of it.
    indices.insert(indices.end(), g.indices.begin() + 3 * t, g.indices.begin() + 3 * t + 3);
    walkable.push_back(g.walkable[t]);
  }
  const int nt = static_cast<int>(tris.size());

  RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return {};
  }
  // Obstacles are rasterised as solid but not walkable; walkable triangles also need a gentle slope.
  std::vector<unsigned char> areas(nt, RC_NULL_AREA);
  // Recast marks the triangles under the slope limit and leaves the others untouched, so the array
  // has to start at 0. The result is then combined with the geometry's own flag.
  std::vector<unsigned char> slopeOk(nt, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, indices.data(), nt, slopeOk.data());
  for (int i = 0; i < nt; ++i) areas[i] = walkable[i] && slopeOk[i] ? RC_WALKABLE_AREA : RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, verts, nv, indices.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
    error = "could not rasterise the triangles";
    return {};
  }
  // Low obstacles within the climb height of walkable ground become walkable here, even if their
  // triangles were not marked so. The next two calls remove spans beside a steep drop and spans
  // without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  RcPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  // Each step reads what the one before it produced, and || stops at the first failure. Erosion
  // comes before the regions so that polygons already keep the agent's radius from walls, and the
  // regions need the distance field.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "the walkable area could not be turned into polygons";
    return {};
  }
  // Not an error: the tile has geometry but nowhere to stand.
  if (pmesh->npolys == 0) return {};
  // The query filter passes only polygons with a flag bit set, so without this no polygon would
  // ever be found.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes the agent's sizes in world units, not in the cell counts used above.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, tileBmin);
  rcVcopy(params.bmax, tileBmax);
  // Detour rebuilds vertex heights from bmin[1], so it must be the base the polygon mesh was
  // quantised from.
  params.bmin[1] = pmesh->bmin[1];
  params.bmax[1] = pmesh->bmax[1];
  params.tileX = tx;
  params.tileY = ty;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* out = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &out, &size)) {
    error = "the polygons could not be packed into a navigation tile";
    return {};
  }
  // Copied so that the buffer can go back through dtFree, the counterpart of Detour's own
  // allocation.
  std::vector<uint8_t> tile(out, out + size);
  dtFree(out);
  return tile;
}

}  // namespace

// Checks the input, bakes each grid tile, then packs the non-empty ones into one block. An empty
// result always comes with error set.
std::vector<uint8_t> BakeTiles(const NavGeometry& g, const NavBakeSettings& s, std::string& error) {
  error = Check(g, s);
  if (!error.empty()) return {};
  const rcConfig base = BaseConfig(g, s);
  int gw = 0, gh = 0;
  rcCalcGridSize(base.bmin, base.bmax, base.cs, &gw, &gh);
  // Rounds up so that a partly filled tile still counts: 130 cells give (130 + 63) / 64 = 3 tiles.
  const int tilesX = (gw + kTileCells - 1) / kTileCells;
  const int tilesY = (gh + kTileCells - 1) / kTileCells;
  // The cap also keeps the tile index within 12 bits, which leaves at least 10 bits, or 1024
  // polygons, for each tile below.
  if (tilesX * tilesY > 4096) {
    error = "the geometry spans too many tiles (" + std::to_string(tilesX) + " x " + std::to_string(tilesY) +
            "); raise the cell size";
    return {};
  }
  const float tileWorld = kTileCells * base.cs;
  // Tiles are independent: bake them on a few threads, each taking the next tile in turn.
  const int count = tilesX * tilesY;
  // Both lists get their full size up front and each index belongs to one thread, so the workers
  // write without a lock.
  std::vector<std::vector<uint8_t>> baked(count);
  std::vector<std::string> errors(count);
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic increment hands out each index once, and a thread that finishes early simply
    // takes more tiles.
    for (int i = next++; i < count; i = next++) {
      rcConfig cfg = base;
      // Tiles run row by row: with 5 across, index 7 is column 2, row 1.
      cfg.bmin[0] = base.bmin[0] + static_cast<float>(i % tilesX) * tileWorld;
      cfg.bmin[2] = base.bmin[2] + static_cast<float>(i / tilesX) * tileWorld;
      cfg.bmax[0] = cfg.bmin[0] + tileWorld;
      cfg.bmax[2] = cfg.bmin[2] + tileWorld;
      baked[i] = BakeTile(g, s, cfg, i % tilesX, i / tilesX, errors[i]);
    }
  };
  // hardware_concurrency may report 0, which the clamp raises to 1; there are never more than 8
  // threads or more threads than tiles.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(count, 8));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread does a share of the work too.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // The results and errors may be read only after every worker has finished.
  for (auto& t : pool) t.join();
  std::vector<std::vector<uint8_t>> tiles;
  // Collected by index, so the packed order and the error reported do not depend on which thread
  // finished first.
  for (int i = 0; i < count; ++i) {
    if (!errors[i].empty()) {
      error = errors[i];
      return {};
    }
    if (!baked[i].empty()) tiles.push_back(std::move(baked[i]));
  }
  if (tiles.empty()) {
    error = "nothing is left to walk on once the agent's radius, height and slope are applied";
    return {};
  }
  dtNavMeshParams params{};
  rcVcopy(params.orig, base.bmin);
  params.tileWidth = params.tileHeight = tileWorld;
  // Counts the whole grid, including tiles that came out empty.
  params.maxTiles = tilesX * tilesY;
  int tileBits = 0;
  while ((1 << tileBits) < params.maxTiles) ++tileBits;
  // Detour's 32-bit references share their bits between salt, tile and polygon, and using 22 for
  // the last two leaves the salt the 10 it needs. For 30 tiles, tileBits is 5 and each tile may
  // hold 2^17 = 131072 polygons.
  params.maxPolys = 1 << (22 - tileBits);
  std::vector<uint8_t> packed;
  // Layout: the mesh parameters, a 32-bit tile count, then a 32-bit size and the bytes for each
  // tile, with no padding between them. Whatever reads the block must follow the same order.
  Put(packed, params);
  Put(packed, static_cast<uint32_t>(tiles.size()));
  for (const auto& tile : tiles) {
    Put(packed, static_cast<uint32_t>(tile.size()));
    packed.insert(packed.end(), tile.begin(), tile.end());
  }
  return packed;
}

}  // namespace hh
