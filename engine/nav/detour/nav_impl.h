// Private to engine/nav: the Detour objects behind NavMesh.
#pragma once

#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <string>
#include <string_view>
#include <vector>

namespace hh {

// FNV-1a: stable across runs and builds, which std::hash is not.
struct Hasher {
  uint64_t value = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) { Bytes(&v, sizeof v); }
};

inline uint64_t Fnv1a(const void* data, size_t n) {
  Hasher h;
  h.Bytes(data, n);
  return h.value;
}

// Every coordinate of a mesh and of a query stays within this (world units), so that no squared
// distance in Detour overflows.
constexpr float kNavCoordinateLimit = 1e7f;

struct NavMesh::Impl {
  ~Impl();
  // Takes a packed bake (see BakeTiles); false (with error) when it is damaged or Detour refuses it.
  // `check`: read from outside (a cache file), so every count, index and shape is checked first.
  bool Init(std::vector<uint8_t> packed, bool check, std::string& error);
  dtPolyRef Nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const;

  NavBakeSettings settings;
  std::vector<uint8_t> data;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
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
