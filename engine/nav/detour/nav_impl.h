// Private to engine/nav: what stands behind NavMesh. Meshes are Detour tiles on every platform; the
// backend that bakes and queries them is chosen by the build (engine/nav/CMakeLists.txt).
#pragma once

#include "engine/nav/nav_mesh.h"
#include "engine/platform/stable_hash.h"

#include <DetourNavMesh.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

// Every coordinate of a mesh and of a query stays within this (world units), so that no squared
// distance in Detour overflows.
constexpr float kNavCoordinateLimit = 1e7f;

using NavPolyRef = uint32_t;  // Detour's polygon reference (32 bits, as both backends build it)

// The query limits and costs of both backends (see NavMesh::FindPath).
constexpr int kMaxPathPolys = 512;
constexpr int kMaxQueryNodes = 4096;
constexpr float kAreaCost = 0.8f;

// A packed bake read and checked: the grid and where each tile lies in the packed bytes.
struct NavTiles {
  struct Span {
    size_t offset;
    uint32_t size;
  };
  dtNavMeshParams params;
  std::vector<Span> tiles;
};
// False (with error) when the packed bytes are damaged. `check`: read from outside (a cache file),
// so every count, index and shape is checked first.
bool ReadPackedTiles(const std::vector<uint8_t>& packed, bool check, NavTiles& out, std::string& error);

// The Detour calls the queries are made of, over one loaded mesh. The desktop makes them in process
// (detour/detour_queries.cpp); the web through the page's navigation module (web/).
class NavQueries {
 public:
  NavQueries();
  ~NavQueries();
  bool Load(const std::vector<uint8_t>& packed, const NavTiles& tiles, std::string& error);
  // The polygon nearest p within the box, 0 when there is none.
  NavPolyRef Nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const;
  // Whether a straight walk from start on startRef reaches end on endRef with no border in the way.
  bool InSight(NavPolyRef startRef, Vec3 start, Vec3 end, NavPolyRef endRef) const;
  // The polygons of the cheapest corridor towards endRef; it stops short when endRef is unreachable.
  std::vector<NavPolyRef> Corridor(NavPolyRef startRef, NavPolyRef endRef, Vec3 start, Vec3 end) const;
  Vec3 ClosestPointOnPoly(NavPolyRef ref, Vec3 p) const;
  // The corners of the shortest walk through a corridor, both ends included.
  std::vector<Vec3> Corners(Vec3 start, Vec3 end, const std::vector<NavPolyRef>& corridor) const;
  // Towards `to` along the surface, sliding along borders; at the surface height where it ends.
  Vec3 MoveAlongSurface(NavPolyRef startRef, Vec3 start, Vec3 to) const;
  int PolygonCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct NavMesh::Impl {
  // Takes a packed bake (see BakeTiles); false (with error) when it is damaged or the backend refuses it.
  bool Init(std::vector<uint8_t> packed, bool check, std::string& error);

  NavBakeSettings settings;
  std::vector<uint8_t> data;
  dtNavMeshParams grid{};
  NavQueries queries;
};

// The Recast pipeline, tile by tile, packed as: dtNavMeshParams, a tile count, then each tile's size
// and Detour data. Empty with error on failure.
std::vector<uint8_t> BakeTiles(const NavGeometry& geometry, const NavBakeSettings& settings, std::string& error);
// Cache files (nav_cache.cpp): the packed bake behind a header with its input key and checksum.
std::string EncodeCache(uint64_t key, const std::vector<uint8_t>& packed);
// The packed bake; none (with error) when the bytes are from other inputs or damaged.
std::optional<std::vector<uint8_t>> DecodeCache(std::string_view bytes, uint64_t key, std::string& error);
// A whole cache file, refused unread when it is far larger than any bake.
bool ReadCacheFile(const std::filesystem::path& file, std::string& bytes, std::string& error);
bool WriteCacheFile(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& packed, std::string& error);
// Bounds on every count and index of the grid and of one tile (nav_tile_check.cpp); empty when sound.
// The tile must be 4-byte aligned, as Detour keeps it.
std::string CheckNavParams(const dtNavMeshParams& params);
std::string CheckNavTile(const unsigned char* data, size_t size, const dtNavMeshParams& params);

}  // namespace hh
