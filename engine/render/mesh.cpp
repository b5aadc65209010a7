/*
 * Keeps a mesh's triangles in memory and gives the active renderer a copy when a handle is first
 * asked for. The handle is stored with the generation of the renderer that made it, so under
 * another generation it counts as none and the upload is done again. New geometry or colours drop
 * the handle first, and the next Gpu() uploads the changed data. Merging copies its sources'
 * triangles into a new mesh.
 */
#include "engine/render/mesh.h"

namespace hh {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices) { Set(std::move(vertices), std::move(indices)); }

Mesh::~Mesh() { Release(); }

void Mesh::Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
  Release();
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  indexCount_ = indices_.size();
  gpuOnly_ = false;
  ComputeBounds();
}

void Mesh::SetColor(Color color) {
  Release();
  for (Vertex& v : vertices_) v.color = {color.r, color.g, color.b, color.a};
}

void Mesh::ComputeBounds() {
  if (vertices_.empty()) {
    min_ = max_ = Vec3(0);
    return;
  }
  min_ = max_ = vertices_.front().position;
  for (const Vertex& v : vertices_) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
  }
}

GpuHandle Mesh::Gpu() const {
  Renderer* r = Renderer::Active();
  if (!r) return 0;
  if (gpu_ && gpuGeneration_ == r->Generation()) return gpu_;
  // The arrays were given up after an earlier upload, so there is nothing to send to this
  // renderer.
  if (gpuOnly_ && vertices_.empty()) return gpu_ = 0;
  gpu_ = r->CreateMesh(vertices_, indices_);
  gpuGeneration_ = r->Generation();
  if (gpuOnly_ && gpu_) {
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity. It waits for a nonzero handle, so a failed upload can be tried again.
    std::vector<Vertex>().swap(vertices_);
    std::vector<uint32_t>().swap(indices_);
  }
  return gpu_;
}

bool Mesh::Gone() const {
  const Renderer* r = Renderer::Active();
  return gpuOnly_ && vertices_.empty() && indexCount_ && !(gpu_ && r && gpuGeneration_ == r->Generation());
}

void Mesh::Release() const {
  Renderer* r = Renderer::Active();
  if (gpu_ && r && gpuGeneration_ == r->Generation()) r->DestroyMesh(gpu_);
  gpu_ = 0;
}

std::shared_ptr<Mesh> MergeMeshes(std::span<const MeshPart> parts) {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  size_t vcount = 0, icount = 0;
  for (const MeshPart& p : parts) {
    vcount += p.mesh->Vertices().size();
    icount += p.mesh->Indices().size();
  }
  vertices.reserve(vcount);
  indices.reserve(icount);
  for (const MeshPart& p : parts) {
    // Indices count from the part's own first vertex: after a part of 24 vertices, the next part's
    // index 0 becomes 24.
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
    // A mirroring transform turns the winding round; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0;
    const Vec4 tint{p.tint.r, p.tint.g, p.tint.b, p.tint.a};
    for (Vertex v : p.mesh->Vertices()) {
      v.position = Vec3(p.transform * Vec4(v.position, 1));
      v.normal = Normalized(normalMatrix * v.normal);
      v.color *= tint;
      vertices.push_back(v);
    }
    const auto& src = p.mesh->Indices();
    for (size_t i = 0; i + 2 < src.size(); i += 3) {
      indices.push_back(base + src[i]);
      indices.push_back(base + src[mirrored ? i + 2 : i + 1]);
      indices.push_back(base + src[mirrored ? i + 1 : i + 2]);
    }
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace hh
