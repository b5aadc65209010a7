// Meshes: indexed triangles with normals, vertex colours and texture coordinates, kept in memory
// and uploaded to the active Renderer on first draw. Procedural shapes (box, plane, sphere,
// cylinder, capsule, cone) and merging several meshes with transforms into one.
#pragma once

#include "engine/render/device.h"

#include <memory>
#include <span>
#include <vector>

namespace hh {

class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  size_t IndexCount() const { return indexCount_; }  // also once only the renderer holds them
  void Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  void SetColor(Color color);  // every vertex
  Vec3 BoundsMin() const { return min_; }
  Vec3 BoundsMax() const { return max_; }

  // The handle on the active renderer, uploading first if needed; 0 with no renderer.
  GpuHandle Gpu() const;
  // Once uploaded, the vertices and indices live only in the renderer's copy; a later renderer gets
  // 0 from Gpu(), so its owner builds the mesh again (the render service's static batches do).
  void KeepOnlyOnGpu() { gpuOnly_ = true; }
  // Kept only on the GPU, and not on the active renderer: there is nothing left to draw it from.
  bool Gone() const;

 private:
  void Release() const;
  void ComputeBounds();

  size_t indexCount_ = 0;
  bool gpuOnly_ = false;
  Vec3 min_{0, 0, 0}, max_{0, 0, 0};
  mutable std::vector<Vertex> vertices_;
  mutable std::vector<uint32_t> indices_;
  mutable GpuHandle gpu_ = 0;
  mutable uint32_t gpuGeneration_ = 0;
};

struct MeshPart {
  const Mesh* mesh;
  Mat4 transform{1};
  Color tint{1, 1, 1, 1};  // multiplies the vertex colours
};

// Every shape is centred on the origin, in world units, with outward normals.
namespace Shapes {
std::shared_ptr<Mesh> Box(Vec3 size = {1, 1, 1}, Color color = {1, 1, 1, 1});
std::shared_ptr<Mesh> Plane(Vec2 size = {10, 10}, int tiles = 1, Color color = {1, 1, 1, 1});  // faces +Y; uv tiles
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16, Color color = {1, 1, 1, 1});
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24, Color color = {1, 1, 1, 1});
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24, Color color = {1, 1, 1, 1});
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24, Color color = {1, 1, 1, 1});
}  // namespace Shapes

// One mesh of all parts, each moved by its transform (normals follow) and tinted.
std::shared_ptr<Mesh> MergeMeshes(std::span<const MeshPart> parts);

}  // namespace hh
