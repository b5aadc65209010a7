// The navigation mesh cache: the input is a packed bake (the seeds are real ones), wrapped as a sound
// cache file so that every change reaches the checks on its counts and indices, and read once as a
// whole file as well. A mesh that loads must answer queries without reading outside its tiles.
#include "engine/nav/nav_mesh.h"
#include "tests/fuzz/fuzz_targets.h"

#include <string>
#include <vector>

namespace fuzz {

int NavCache(const uint8_t* data, size_t size) {
  constexpr uint64_t kKey = 1;
  const std::vector<uint8_t> packed(data, data + size);
  std::string error;
  hh::NavMesh::FromCacheFileBytes(std::string_view(reinterpret_cast<const char*>(data), size), kKey, {}, error);
  std::shared_ptr<hh::NavMesh> mesh =
      hh::NavMesh::FromCacheFileBytes(hh::NavMesh::CacheFileBytes(kKey, packed), kKey, {}, error);
  if (!mesh) {
    Require(!error.empty(), "a refused cache names no reason");
    return 0;
  }
  Require(mesh->Data() == packed, "a loaded cache is not the bake it holds");
  // The seeds are bakes around the origin: these points are on or near their meshes.
  const hh::Vec3 points[] = {{0, 0, -5}, {0, 0, 5}, {-8, 0, 8}, {8, 0, -8}, {3, 1, 0}};
  for (const hh::Vec3& from : points) {
    mesh->NearestPoint(from);
    for (const hh::Vec3& to : points) {
      mesh->FindPath(from, to);
      mesh->MoveAlongSurface(from, to);
    }
  }
  mesh->PolygonCount();
  return 0;
}

}  // namespace fuzz
