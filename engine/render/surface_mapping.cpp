/*
 * Copies a mesh, replacing each texture coordinate with the vertex position flattened onto an axis
 * plane.
 */
#include "engine/render/surface_mapping.h"

namespace hh {
namespace {

// On a tie y wins, then x. With n = (0, 0, 1), right is (-1, 0, 0), so p = (3, 2, 5) gives (-3,
// -2).
Vec2 FaceCoordinates(Vec3 p, Vec3 n) {
  const Vec3 a = glm::abs(n);
  if (a.y >= a.x && a.y >= a.z) return {p.x, -p.z};
  const Vec3 out = a.x >= a.z ? Vec3(n.x < 0 ? -1 : 1, 0, 0) : Vec3(0, 0, n.z < 0 ? -1 : 1);
  const Vec3 right = -glm::cross(Vec3(0, 1, 0), out);
  return {glm::dot(p, right), -p.y};
}

}  // namespace

std::shared_ptr<Mesh> WithSurfaceCoordinates(const Mesh& mesh, const Mat4& toWorld, float tiling) {
  std::vector<Vertex> vertices = mesh.Vertices();
  // The inverse transpose keeps normals perpendicular under uneven scaling; their length does not
  // matter here.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toWorld)));
  for (Vertex& v : vertices) {
    if (tiling > 0) {
      const Vec3 world = Vec3(toWorld * Vec4(v.position, 1));
      v.uv = FaceCoordinates(world, normalMatrix * v.normal) / tiling;
    } else {
      // Positions from -0.5 to 0.5 become 0 to 1.
      v.uv = FaceCoordinates(v.position, v.normal) + Vec2(0.5f);
    }
  }
  return std::make_shared<Mesh>(std::move(vertices), mesh.Indices());
}

}  // namespace hh
