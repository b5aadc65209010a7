// The Recast bake: rasterise, filter, erode by the agent radius, partition into regions, build
// polygons and the height detail, and pack one Detour tile.
#include "engine/nav/detour/nav_impl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace hh {
namespace {

template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RcPtr = std::unique_ptr<T, RcDeleter<T, Free>>;

constexpr unsigned short kWalkFlag = 1;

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
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentRadius >= 0) || !(s.agentHeight > 0) ||
      !(s.agentMaxClimb >= 0) || !(s.agentMaxSlope > 0 && s.agentMaxSlope < 90))
    return "the bake settings are out of range (sizes must be positive, the slope in 0..90 degrees)";
  return {};
}

}  // namespace

std::vector<uint8_t> BakeTile(const NavGeometry& g, const NavBakeSettings& s, std::string& error) {
  error = Check(g, s);
  if (!error.empty()) return {};
  rcContext ctx(false);
  const float* verts = &g.vertices[0].x;
  const int nv = static_cast<int>(g.vertices.size());
  const int nt = static_cast<int>(g.TriangleCount());

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxEdgeError;
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<int64_t>(cfg.width) * cfg.height > 2048LL * 2048LL) {
    error = "the geometry spans too many cells (" + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
            "); raise the cell size";
    return {};
  }

  RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return {};
  }
  // Obstacles are rasterised as solid but not walkable; walkable triangles also need a gentle slope.
  std::vector<unsigned char> areas(nt, RC_NULL_AREA);
  std::vector<unsigned char> slopeOk(nt, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, g.indices.data(), nt, slopeOk.data());
  for (int i = 0; i < nt; ++i) areas[i] = g.walkable[i] && slopeOk[i] ? RC_WALKABLE_AREA : RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, verts, nv, g.indices.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
    error = "could not rasterise the triangles";
    return {};
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  RcPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "the walkable area could not be turned into polygons";
    return {};
  }
  if (pmesh->npolys == 0) {
    error = "nothing is left to walk on once the agent's radius, height and slope are applied";
    return {};
  }
  if (pmesh->nverts >= 0xffff) {
    error = "the mesh has too many vertices for one tile; raise the cell size";
    return {};
  }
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
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* out = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &out, &size)) {
    error = "the polygons could not be packed into a navigation tile";
    return {};
  }
  std::vector<uint8_t> tile(out, out + size);
  dtFree(out);
  return tile;
}

}  // namespace hh
