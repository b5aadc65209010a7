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
  // Takes a Detour tile; false (with error) when Detour refuses it.
  bool Init(std::vector<uint8_t> tile, std::string& error);
  dtPolyRef Nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const;

  NavBakeSettings settings;
  std::vector<uint8_t> data;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
};

// The Recast pipeline; empty with error on failure.
std::vector<uint8_t> BakeTile(const NavGeometry& geometry, const NavBakeSettings& settings, std::string& error);
// Cache files: whole-file reads and atomic replacement.
std::optional<std::vector<uint8_t>> ReadCachedTile(const std::filesystem::path& file, uint64_t key);
bool WriteCachedTile(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& tile, std::string& error);

}  // namespace hh
