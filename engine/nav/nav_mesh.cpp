#include "engine/nav/nav_mesh.h"

#include "engine/nav/detour/nav_impl.h"
#include "engine/platform/asset_dir.h"
#include "engine/platform/log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace hh {
namespace {

// The path search (kAreaCost, detour/nav_impl.h) estimates what is left by the straight-line distance
// but pays the distance between polygon edge midpoints times a cost below 1, so the estimate weighs
// more and the search heads for the goal instead of widening over most of the mesh: a 60 m query
// among 300 obstacles visits about 230 polygons instead of 940. The corners that come out of the
// funnel are as short on average and a few percent longer at worst, since a midpoint-shortest
// corridor is no shortest walk anyway.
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

// ---- the packed bake ----

bool ReadPackedTiles(const std::vector<uint8_t>& data, bool check, NavTiles& out, std::string& error) {
  error = "the navigation data is damaged";
  size_t at = 0;
  auto take = [&](void* value, size_t n) {
    if (data.size() - at < n) return false;
    std::memcpy(value, data.data() + at, n);
    at += n;
    return true;
  };
  uint32_t tileCount = 0;
  if (!take(&out.params, sizeof out.params) || !take(&tileCount, sizeof tileCount)) return false;
  if (std::string fault = check ? CheckNavParams(out.params) : "";
      !fault.empty() || tileCount > static_cast<uint32_t>(out.params.maxTiles)) {
    error = fault.empty() ? "more tiles than the grid holds" : fault;
    return false;
  }
  out.tiles.clear();
  for (uint32_t i = 0; i < tileCount; ++i) {
    uint32_t size = 0;
    if (!take(&size, sizeof size) || data.size() - at < size) return false;
    // Checked in a copy of its own: Detour keeps a tile 4-byte aligned, the packed bytes do not.
    if (check) {
      std::vector<uint32_t> aligned((size + 3) / 4);
      std::memcpy(aligned.data(), data.data() + at, size);
      if (std::string fault = CheckNavTile(reinterpret_cast<const unsigned char*>(aligned.data()), size, out.params);
          !fault.empty()) {
        error = fault;
        return false;
      }
    }
    out.tiles.push_back({at, size});
    at += size;
  }
  if (at != data.size()) return false;
  error.clear();
  return true;
}

bool NavMesh::Impl::Init(std::vector<uint8_t> packed, bool check, std::string& error) {
  data = std::move(packed);
  NavTiles tiles;
  if (!ReadPackedTiles(data, check, tiles, error)) return false;
  grid = tiles.params;
  return queries.Load(data, tiles, error);
}

namespace {

// Detour's test for the same point.
bool SamePoint(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < (1.0f / 16384) * (1.0f / 16384);
}

bool WithinLimits(Vec3 p) {
  return std::fabs(p.x) <= kNavCoordinateLimit && std::fabs(p.y) <= kNavCoordinateLimit &&
         std::fabs(p.z) <= kNavCoordinateLimit;
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

uint64_t NavMesh::InputKey(const NavGeometry& g, const NavBakeSettings& s) {
  Hasher h;
  h.Value(kFormatVersion);
  for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                  s.minRegionSize, s.mergeRegionSize, s.maxEdgeLength, s.maxEdgeError, s.detailSampleDistance,
                  s.detailSampleMaxError})
    h.Value(f);
  // Counts as 64 bits everywhere: a key baked by one build (a 64-bit desktop) is looked up by
  // another (the 32-bit web build).
  h.Value(static_cast<uint64_t>(g.vertices.size()));
  h.Bytes(g.vertices.data(), g.vertices.size() * sizeof(Vec3));
  h.Value(static_cast<uint64_t>(g.indices.size()));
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
  const std::string name = "navmesh-" + Hex(key) + ".bin";
  const std::filesystem::path file = cacheDir.empty() ? std::filesystem::path{} : cacheDir / name;

  // The device's cache first, then a mesh shipped with the game's assets: the web build ships every
  // level's, as it does not bake.
  const std::filesystem::path shipped = AssetDir().empty() ? std::filesystem::path{} : AssetDir() / "navmesh" / name;
  for (const std::filesystem::path& candidate : {file, shipped}) {
    if (candidate.empty() || !std::filesystem::exists(candidate)) continue;
    std::string bytes, error;
    if (ReadCacheFile(candidate, bytes, error) && (result.mesh = FromCacheFileBytes(bytes, key, settings, error))) {
      result.fromCache = true;
      return result;
    }
    Log::Warning("Navigation cache " + candidate.string() + " is refused (" + error + ")");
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
  if (!impl_->queries.Nearest(p, Vec3(maxDistance), onMesh)) return std::nullopt;
  return onMesh;
}

std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to) const {
  if (!WithinLimits(from) || !WithinLimits(to)) return {};  // far beyond any level; Detour would fail on it
  const NavQueries& q = impl_->queries;
  const float reach = impl_->settings.agentHeight;
  Vec3 start, end;
  const NavPolyRef startRef = q.Nearest(from, Vec3(reach), start);
  if (!startRef) return {};
  // A destination far off the mesh still has a nearest point: widen the search until one is found.
  NavPolyRef endRef = 0;
  // Detour visits every grid cell of the search box, so the box stays within a million cells.
  const dtNavMeshParams& grid = impl_->grid;
  const float widest = std::min(1e5f, 500 * std::min(grid.tileWidth, grid.tileHeight));
  for (float extent = reach; !endRef && extent < widest; extent *= 4) endRef = q.Nearest(to, Vec3(extent), end);
  if (!endRef) return {start};

  // In plain sight the straight line is the path: a walk over the polygons it crosses, no search.
  if (q.InSight(startRef, start, end, endRef))
    return SamePoint(start, end) ? std::vector<Vec3>{start} : std::vector<Vec3>{start, end};
  const std::vector<NavPolyRef> corridor = q.Corridor(startRef, endRef, start, end);
  if (corridor.empty()) return {start};
  // An unreachable end: stop at the nearest point of the last polygon reached.
  if (corridor.back() != endRef) end = q.ClosestPointOnPoly(corridor.back(), to);
  return q.Corners(start, end, corridor);
}

Vec3 NavMesh::MoveAlongSurface(Vec3 from, Vec3 to) const {
  if (!WithinLimits(from) || !WithinLimits(to)) return from;
  Vec3 start;
  // Agents call this every frame from where they stand, on the mesh: a search box one agent wide
  // finds their polygon among a handful instead of every polygon within a 4 m cube.
  const NavBakeSettings& s = impl_->settings;
  NavPolyRef startRef = impl_->queries.Nearest(from, Vec3(s.agentRadius, s.agentHeight, s.agentRadius), start);
  if (!startRef) startRef = impl_->queries.Nearest(from, Vec3(s.agentHeight), start);
  if (!startRef) return from;
  return impl_->queries.MoveAlongSurface(startRef, start, to);
}

int NavMesh::PolygonCount() const { return impl_->queries.PolygonCount(); }

const std::vector<uint8_t>& NavMesh::Data() const { return impl_->data; }
const NavBakeSettings& NavMesh::Settings() const { return impl_->settings; }

}  // namespace hh
