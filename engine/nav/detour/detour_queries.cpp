// The desktop's navigation queries: the system's Detour library in process.
#include "engine/nav/detour/nav_impl.h"

#include <DetourNavMeshQuery.h>

#include <array>
#include <cfloat>
#include <cstring>

namespace hh {

struct NavQueries::State {
  ~State() {
    // The query refers to the mesh, so it goes first. Both calls accept null, which covers a Load
    // that stopped halfway.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
};

NavQueries::NavQueries() : state_(std::make_unique<State>()) {}
NavQueries::~NavQueries() = default;

// Builds the mesh and then the query on it. Call it once on a new object; the other methods need
// it to have succeeded. Each span must lie inside packed.
bool NavQueries::Load(const std::vector<uint8_t>& packed, const NavTiles& tiles, std::string& error) {
  error = "the navigation data is damaged";
  State& s = *state_;
  s.mesh = dtAllocNavMesh();
  if (!s.mesh || dtStatusFailed(s.mesh->init(&tiles.params))) return false;
  for (const NavTiles::Span& span : tiles.tiles) {
    // Detour frees the tiles it owns with dtFree, so each gets its own copy.
    auto* tile = static_cast<unsigned char*>(dtAlloc(span.size, DT_ALLOC_PERM));
    if (!tile) return false;
    std::memcpy(tile, packed.data() + span.offset, span.size);
    // DT_TILE_FREE_DATA hands the copy to the mesh, but only on success; after a failure it is
    // still ours to free.
    if (dtStatusFailed(s.mesh->addTile(tile, static_cast<int>(span.size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile);
      return false;
    }
  }
  s.query = dtAllocNavMeshQuery();
  if (!s.query || dtStatusFailed(s.query->init(s.mesh, kMaxQueryNodes))) {
    error = "out of memory for navigation queries";
    return false;
  }
  // Detour passes a polygon only if it shares a flag bit with the include mask, so polygons baked
  // with flags 0 stay excluded.
  s.filter.setIncludeFlags(0xffff);
  s.filter.setExcludeFlags(0);
  // One cost for every area, so no area type is preferred over another.
  for (int area = 0; area < DT_MAX_AREAS; ++area) s.filter.setAreaCost(area, kAreaCost);
  error.clear();
  return true;
}

// Returns 0 when the call fails or no polygon lies within the box; onMesh is meaningful only with
// a nonzero result.
NavPolyRef NavQueries::Nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const {
  dtPolyRef ref = 0;
  if (dtStatusFailed(state_->query->findNearestPoly(&p.x, &halfExtents.x, &state_->filter, &ref, &onMesh.x))) return 0;
  return ref;
}

bool NavQueries::InSight(NavPolyRef startRef, Vec3 start, Vec3 end, NavPolyRef endRef) const {
  std::array<dtPolyRef, kMaxPathPolys> polys;
  int count = 0;
  float hit = 0;
  Vec3 normal;
  // Detour reports FLT_MAX when the ray meets no wall. The ray ignores height, so the last polygon
  // must also be endRef; otherwise a point on another floor above or below could count as visible.
  return dtStatusSucceed(state_->query->raycast(startRef, &start.x, &end.x, &state_->filter, &hit, &normal.x,
                                                polys.data(), &count, kMaxPathPolys)) &&
         hit == FLT_MAX && count > 0 && polys[count - 1] == endRef;
}

// Empty on failure, since count stays 0. When the goal cannot be reached, Detour gives a path to
// the nearest polygon it found, so the last entry may differ from endRef.
std::vector<NavPolyRef> NavQueries::Corridor(NavPolyRef startRef, NavPolyRef endRef, Vec3 start, Vec3 end) const {
  std::vector<NavPolyRef> polys(kMaxPathPolys);
  int count = 0;
  state_->query->findPath(startRef, endRef, &start.x, &end.x, &state_->filter, polys.data(), &count, kMaxPathPolys);
  polys.resize(count);
  return polys;
}

Vec3 NavQueries::ClosestPointOnPoly(NavPolyRef ref, Vec3 p) const {
  // Stays p if the reference is not valid.
  Vec3 closest = p;
  state_->query->closestPointOnPoly(ref, &p.x, &closest.x, nullptr);
  return closest;
}

// Pulls the corridor into a taut line whose points include the start and the end. With a partial
// corridor the end is moved onto its last polygon.
std::vector<Vec3> NavQueries::Corners(Vec3 start, Vec3 end, const std::vector<NavPolyRef>& corridor) const {
  std::vector<Vec3> corners(kMaxPathPolys);
  int count = 0;
  state_->query->findStraightPath(&start.x, &end.x, corridor.data(), static_cast<int>(corridor.size()),
                                  &corners[0].x, nullptr, nullptr, &count, kMaxPathPolys);
  corners.resize(count);
  return corners;
}

// Slides along walls instead of crossing them, so the result may fall short of the target. If the
// move fails, the start comes back.
Vec3 NavQueries::MoveAlongSurface(NavPolyRef startRef, Vec3 start, Vec3 to) const {
  std::array<dtPolyRef, 16> visited;
  int visitedCount = 0;
  Vec3 result = start;
  state_->query->moveAlongSurface(startRef, &start.x, &to.x, &state_->filter, &result.x, visited.data(),
                                  &visitedCount, static_cast<int>(visited.size()));
  // moveAlongSurface keeps the start height; take the surface height where it ends.
  if (visitedCount > 0) {
    float h = result.y;
    // The last visited polygon is the one under the result; if its height cannot be read, the old
    // height remains.
    if (dtStatusSucceed(state_->query->getPolyHeight(visited[visitedCount - 1], &result.x, &h))) result.y = h;
  }
  return result;
}

int NavQueries::PolygonCount() const {
  const dtNavMesh& mesh = *state_->mesh;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

}  // namespace hh
