// Private to engine/nav: the Detour objects behind NavMesh.
#pragma once

#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <string>
#include <vector>

namespace hh {

struct NavMesh::Impl {
  ~Impl();
  // Takes a packed bake (see PackTiles); false (with error) when it is damaged or Detour refuses it.
  bool Init(std::vector<uint8_t> packed, std::string& error);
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
// Cache files: whole-file reads and atomic replacement.
std::optional<std::vector<uint8_t>> ReadCachedTile(const std::filesystem::path& file, uint64_t key);
bool WriteCachedTile(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& tile, std::string& error);

}  // namespace hh
