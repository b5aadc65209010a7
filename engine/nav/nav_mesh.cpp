#include "engine/nav/nav_mesh.h"

#include "engine/nav/detour/nav_impl.h"
#include "engine/platform/log.h"

#include <DetourCommon.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace hh {
namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxQueryNodes = 4096;
// The path search estimates what is left by the straight-line distance but pays the distance between
// polygon edge midpoints times this cost. Below 1 the estimate weighs more and the search heads for
// the goal instead of widening over most of the mesh: a 60 m query among 300 obstacles visits about
// 230 polygons instead of 940. The corners that come out of the funnel are as short on average and
// a few percent longer at worst, since a midpoint-shortest corridor is no shortest walk anyway.
constexpr float kAreaCost = 0.8f;
constexpr uint64_t kFormatVersion = 2;

std::filesystem::path& DefaultCacheDir() {
  static std::filesystem::path dir;
  return dir;
}

std::string Hex(uint64_t key) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
  return text;
}

}  // namespace

// ---- geometry ----

void NavGeometry::AddTriangles(const std::vector<Vec3>& worldVertices, const std::vector<int>& triangleIndices,
                               bool isWalkable) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), worldVertices.begin(), worldVertices.end());
  for (int i : triangleIndices) indices.push_back(base + i);
  walkable.insert(walkable.end(), triangleIndices.size() / 3, isWalkable ? 1 : 0);
}

void NavGeometry::AddBox(const Mat4& localToWorld, Vec3 centre, Vec3 size, bool isWalkable) {
  std::vector<Vec3> corners;
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = centre + size * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    corners.push_back(Vec3(localToWorld * Vec4(local, 1)));
  }
  // Outward-facing (counter-clockwise seen from outside, with +y up) faces of the corner cube.
  static const std::vector<int> faces = {0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2,
                                         1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
  AddTriangles(corners, faces, isWalkable);
}

// ---- Detour ----

NavMesh::Impl::~Impl() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

bool NavMesh::Impl::Init(std::vector<uint8_t> packed, bool check, std::string& error) {
  data = std::move(packed);
  error = "the navigation data is damaged";
  size_t at = 0;
  auto take = [&](void* out, size_t n) {
    if (data.size() - at < n) return false;
    std::memcpy(out, data.data() + at, n);
    at += n;
    return true;
  };
  dtNavMeshParams params;
  uint32_t tileCount = 0;
  if (!take(&params, sizeof params) || !take(&tileCount, sizeof tileCount)) return false;
  if (std::string fault = check ? CheckNavParams(params) : ""; !fault.empty() || tileCount > static_cast<uint32_t>(params.maxTiles)) {
    error = fault.empty() ? "more tiles than the grid holds" : fault;
    return false;
  }
  mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) return false;
  for (uint32_t i = 0; i < tileCount; ++i) {
    uint32_t size = 0;
    if (!take(&size, sizeof size) || data.size() - at < size) return false;
    // Detour frees the tiles it owns with dtFree, so each gets its own copy.
    auto* tile = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!tile) return false;
    std::memcpy(tile, data.data() + at, size);
    at += size;
    if (std::string fault = check ? CheckNavTile(tile, size, params) : ""; !fault.empty()) {
      dtFree(tile);
      error = fault;
      return false;
    }
    if (dtStatusFailed(mesh->addTile(tile, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile);
      return false;
    }
  }
  if (at != data.size()) return false;
  query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, kMaxQueryNodes))) {
    error = "out of memory for navigation queries";
    return false;
  }
  filter.setIncludeFlags(0xffff);
  filter.setExcludeFlags(0);
  for (int area = 0; area < DT_MAX_AREAS; ++area) filter.setAreaCost(area, kAreaCost);
  error.clear();
  return true;
}

namespace {

bool WithinLimits(Vec3 p) {
  return std::fabs(p.x) <= kNavCoordinateLimit && std::fabs(p.y) <= kNavCoordinateLimit &&
         std::fabs(p.z) <= kNavCoordinateLimit;
}

}  // namespace

dtPolyRef NavMesh::Impl::Nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const {
  dtPolyRef ref = 0;
  if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, &onMesh.x))) return 0;
  return ref;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

uint64_t NavMesh::InputKey(const NavGeometry& g, const NavBakeSettings& s) {
  Hasher h;
  h.Value(kFormatVersion);
  for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                  s.minRegionSize, s.mergeRegionSize, s.maxEdgeLength, s.maxEdgeError, s.detailSampleDistance,
                  s.detailSampleMaxError})
    h.Value(f);
  h.Value(g.vertices.size());
  h.Bytes(g.vertices.data(), g.vertices.size() * sizeof(Vec3));
  h.Value(g.indices.size());
  h.Bytes(g.indices.data(), g.indices.size() * sizeof(int));
  h.Bytes(g.walkable.data(), g.walkable.size());
  return h.value;
}

const std::filesystem::path& NavMesh::DefaultCacheDirectory() { return DefaultCacheDir(); }
void NavMesh::SetDefaultCacheDirectory(std::filesystem::path dir) { DefaultCacheDir() = std::move(dir); }

NavBakeResult NavMesh::Bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                            const std::filesystem::path& cacheDir) {
  NavBakeResult result;
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  const uint64_t key = InputKey(geometry, settings);
  const std::filesystem::path file = cacheDir.empty() ? std::filesystem::path{} : cacheDir / ("navmesh-" + Hex(key) + ".bin");

  if (!file.empty() && std::filesystem::exists(file)) {
    std::string bytes, error;
    if (ReadCacheFile(file, bytes, error)) {
      if ((result.mesh = FromCacheFileBytes(bytes, key, settings, error))) {
        result.fromCache = true;
        return result;
      }
    }
    Log::Warning("Navigation cache " + file.string() + " is refused (" + error + "); baking again");
  }
  std::vector<uint8_t> tile = BakeTiles(geometry, settings, result.error);
  if (tile.empty() || !impl->Init(std::move(tile), false, result.error)) {
    result.error = "navigation bake failed: " + result.error;
    return result;
  }
  if (!file.empty()) {
    std::string error;
    if (!WriteCacheFile(file, key, impl->data, error))
      Log::Warning("Navigation cache not written (" + error + "); the next load bakes again");
  }
  result.mesh.reset(new NavMesh(std::move(impl)));
  return result;
}

std::string NavMesh::CacheFileBytes(uint64_t key, const std::vector<uint8_t>& data) { return EncodeCache(key, data); }

std::shared_ptr<NavMesh> NavMesh::FromCacheFileBytes(std::string_view bytes, uint64_t key,
                                                     const NavBakeSettings& settings, std::string& error) {
  std::optional<std::vector<uint8_t>> packed = DecodeCache(bytes, key, error);
  if (!packed) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  if (!impl->Init(std::move(*packed), true, error)) return nullptr;
  return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

// ---- queries ----

std::optional<Vec3> NavMesh::NearestPoint(Vec3 p, float maxDistance) const {
  if (!WithinLimits(p)) return std::nullopt;
  Vec3 onMesh;
  if (!impl_->Nearest(p, Vec3(maxDistance), onMesh)) return std::nullopt;
  return onMesh;
}

std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to) const {
  if (!WithinLimits(from) || !WithinLimits(to)) return {};  // far beyond any level; Detour would fail on it
  const dtNavMeshQuery& q = *impl_->query;
  const float reach = impl_->settings.agentHeight;
  Vec3 start, end;
  const dtPolyRef startRef = impl_->Nearest(from, Vec3(reach), start);
  if (!startRef) return {};
  // A destination far off the mesh still has a nearest point: widen the search until one is found.
  dtPolyRef endRef = 0;
  // Detour visits every grid cell of the search box, so the box stays within a million cells.
  const dtNavMeshParams& grid = *impl_->mesh->getParams();
  const float widest = std::min(1e5f, 500 * std::min(grid.tileWidth, grid.tileHeight));
  for (float extent = reach; !endRef && extent < widest; extent *= 4) endRef = impl_->Nearest(to, Vec3(extent), end);
  if (!endRef) return {start};

  std::array<dtPolyRef, kMaxPathPolys> polys;
  int count = 0;
  // In plain sight the straight line is the path: a walk over the polygons it crosses, no search.
  float hit = 0;
  Vec3 normal;
  if (dtStatusSucceed(q.raycast(startRef, &start.x, &end.x, &impl_->filter, &hit, &normal.x, polys.data(), &count,
                                kMaxPathPolys)) &&
      hit == FLT_MAX && count > 0 && polys[count - 1] == endRef)
    return dtVequal(&start.x, &end.x) ? std::vector<Vec3>{start} : std::vector<Vec3>{start, end};
  q.findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys.data(), &count, kMaxPathPolys);
  if (count == 0) return {start};
  // An unreachable end: stop at the nearest point of the last polygon reached.
  if (polys[count - 1] != endRef) q.closestPointOnPoly(polys[count - 1], &to.x, &end.x, nullptr);

  std::array<Vec3, kMaxPathPolys> corners;
  int cornerCount = 0;
  q.findStraightPath(&start.x, &end.x, polys.data(), count, &corners[0].x, nullptr, nullptr, &cornerCount,
                     kMaxPathPolys);
  return {corners.begin(), corners.begin() + cornerCount};
}

Vec3 NavMesh::MoveAlongSurface(Vec3 from, Vec3 to) const {
  if (!WithinLimits(from) || !WithinLimits(to)) return from;
  Vec3 start;
  // Agents call this every frame from where they stand, on the mesh: a search box one agent wide
  // finds their polygon among a handful instead of every polygon within a 4 m cube.
  const NavBakeSettings& s = impl_->settings;
  dtPolyRef startRef = impl_->Nearest(from, Vec3(s.agentRadius, s.agentHeight, s.agentRadius), start);
  if (!startRef) startRef = impl_->Nearest(from, Vec3(s.agentHeight), start);
  if (!startRef) return from;
  std::array<dtPolyRef, 16> visited;
  int visitedCount = 0;
  Vec3 result = start;
  impl_->query->moveAlongSurface(startRef, &start.x, &to.x, &impl_->filter, &result.x, visited.data(), &visitedCount,
                                 static_cast<int>(visited.size()));
  // moveAlongSurface keeps the start height; take the surface height where it ends.
  if (visitedCount > 0) {
    float h = result.y;
    if (dtStatusSucceed(impl_->query->getPolyHeight(visited[visitedCount - 1], &result.x, &h))) result.y = h;
  }
  return result;
}

int NavMesh::PolygonCount() const {
  const dtNavMesh& mesh = *impl_->mesh;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

const std::vector<uint8_t>& NavMesh::Data() const { return impl_->data; }
const NavBakeSettings& NavMesh::Settings() const { return impl_->settings; }

}  // namespace hh
