// NavMesh: a navigation mesh baked from triangles (walkable surfaces and obstacles), with path,
// nearest-point and surface-move queries, and an on-disk cache keyed by a hash of the bake inputs so
// a scene load does not bake again. BakeFromScene gathers the static colliders of a scene.
// Backend: Recast (bake) and Detour (queries), hidden behind this header. Depends on engine/math;
// BakeFromScene also on engine/core and engine/physics.
#pragma once

#include "engine/math/math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Runtime;
class Scene;

struct NavBakeSettings {
  float agentRadius = 0.5f;     // world units kept clear of obstacles
  float agentHeight = 2.0f;     // world units of headroom needed
  float agentMaxClimb = 0.4f;   // highest ledge walked up or down
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.2f;        // voxel size on the ground plane
  float cellHeight = 0.1f;      // voxel size upwards
  float minRegionSize = 8.0f;   // cells: smaller islands are dropped
  float mergeRegionSize = 20.0f;
  float maxEdgeLength = 12.0f;  // world units
  float maxEdgeError = 1.3f;    // cells
  float detailSampleDistance = 6.0f;  // cells
  float detailSampleMaxError = 1.0f;  // cells
};

// Triangles in world space. Walkable ones carry the mesh; obstacles only block and are never walked on.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> indices;       // three per triangle
  std::vector<uint8_t> walkable;  // one per triangle: 1 walkable, 0 obstacle

  void AddTriangles(const std::vector<Vec3>& worldVertices, const std::vector<int>& triangleIndices, bool isWalkable);
  void AddBox(const Mat4& localToWorld, Vec3 centre, Vec3 size, bool isWalkable);
  size_t TriangleCount() const { return indices.size() / 3; }
};

class NavMesh;

struct NavBakeResult {
  std::shared_ptr<NavMesh> mesh;  // null on failure
  bool fromCache = false;
  std::string error;  // why there is no mesh
  explicit operator bool() const { return mesh != nullptr; }
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Bakes, or loads the bake of the same inputs from cacheDir (empty: no cache). A cache file that
  // is missing, damaged or from other inputs is baked again and replaced whole.
  static NavBakeResult Bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                            const std::filesystem::path& cacheDir = {});
  // Non-trigger colliders of the active objects of a scene that no moving rigid body, character
  // controller or agent carries: walkable where marked so, obstacles otherwise; colliders marked to
  // be ignored are left out.
  static NavGeometry GatherScene(const Scene& scene);
  static NavBakeResult BakeFromScene(const Scene& scene, const NavBakeSettings& settings,
                                     const std::filesystem::path& cacheDir = DefaultCacheDirectory());
  // Where BakeFromScene caches unless told otherwise; empty (no cache) until set.
  static const std::filesystem::path& DefaultCacheDirectory();
  static void SetDefaultCacheDirectory(std::filesystem::path dir);
  // The key the cache files are named by: a hash of the geometry, the settings and the format.
  static uint64_t InputKey(const NavGeometry& geometry, const NavBakeSettings& settings);
  // A cache file's bytes for the bake of inputs `key` (Data()), and a mesh from such bytes: null, with
  // the reason, when they are from other inputs or anything in them is off (their size, their
  // checksum, any count or index in the tiles). Bake reads and writes its files through these.
  static std::string CacheFileBytes(uint64_t key, const std::vector<uint8_t>& data);
  static std::shared_ptr<NavMesh> FromCacheFileBytes(std::string_view bytes, uint64_t key,
                                                     const NavBakeSettings& settings, std::string& error);

  // Corners of the shortest path from the mesh point nearest `from` towards `to`, both ends included.
  // An unreachable or off-mesh `to` ends at the nearest reachable point; empty when `from` is off the mesh.
  std::vector<Vec3> FindPath(Vec3 from, Vec3 to) const;
  // The mesh point nearest p within maxDistance (horizontally and vertically).
  std::optional<Vec3> NearestPoint(Vec3 p, float maxDistance = 2.0f) const;
  // From a point on the mesh towards `to`, staying on the mesh (sliding along its borders).
  Vec3 MoveAlongSurface(Vec3 from, Vec3 to) const;

  int PolygonCount() const;
  const std::vector<uint8_t>& Data() const;  // the packed Detour tiles, as cached
  const NavBakeSettings& Settings() const;

  struct Impl;

 private:
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The navigation service of one runtime: its current scene's mesh, baked (or loaded from the cache)
// on first use and dropped with the scene. The engine context owns it.
class NavService {
 public:
  explicit NavService(Runtime& runtime) : runtime_(runtime) {}

  // The mesh the current scene's agents walk on: the one set for it, else baked from the scene with
  // the scene bake settings on first use (from the cache when it can). Dropped when the scene unloads.
  std::shared_ptr<NavMesh> ForCurrentScene();
  void SetForCurrentScene(std::shared_ptr<NavMesh> mesh);
  void SetSceneBakeSettings(const NavBakeSettings& settings) { settings_ = settings; }
  // Corners of the path between two positions on the current scene's mesh (see NavMesh::FindPath);
  // empty when there is no mesh. For the automated player.
  std::vector<Vec3> FindPath(Vec3 from, Vec3 to);

  void SceneUnloaded();  // the SceneUnload step

 private:
  Runtime& runtime_;
  std::shared_ptr<NavMesh> mesh_;
  bool tried_ = false;  // a failed bake is not retried every frame
  NavBakeSettings settings_;
};

}  // namespace hh
