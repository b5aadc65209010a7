/*
 * Checks built meshes as plain vertex and index data, without starting a renderer. One helper
 * compares each triangle's winding with its vertex normals; the shape test runs it on a table of
 * shapes along with a bounds check, and the merge test runs it on a merge with a mirrored part.
 * Each test builds its own meshes, so their order does not matter.
 */
#include "engine/render/mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace hh;

namespace {

// Every triangle's face normal points the same way as its vertices' normals: out of the shape.
void ExpectOutwardWinding(const Mesh& m, const char* name) {
  const auto& v = m.Vertices();
  const auto& i = m.Indices();
  ASSERT_EQ(i.size() % 3, 0u) << name;
  for (size_t k = 0; k < i.size(); k += 3) {
    const Vec3 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
    const Vec3 face = glm::cross(b - a, c - a);
    // A collapsed triangle has a near-zero cross product, and a dot product of 0 would fail the
    // strict check below.
    if (glm::length(face) < 1e-6f) continue;  // degenerate at poles and apexes
    const Vec3 n = v[i[k]].normal + v[i[k + 1]].normal + v[i[k + 2]].normal;
    ASSERT_GT(glm::dot(face, n), 0) << name << " triangle " << k / 3;
  }
}

TEST(Shapes, EveryShapeWindsOutwardAndFitsItsSize) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    // Half the size on each axis, since the shapes are centred on the origin: the capsule of
    // length 3 reaches 1.5 along y, caps included.
    Vec3 extent;
  };
  const Case cases[] = {
      {"box", Shapes::Box({2, 4, 6}), {1, 2, 3}},
      {"plane", Shapes::Plane({10, 4}), {5, 0, 2}},
      {"sphere", Shapes::Sphere(0.5f), {0.5f, 0.5f, 0.5f}},
      {"cylinder", Shapes::Cylinder(0.5f, 2), {0.5f, 1, 0.5f}},
      {"capsule", Shapes::Capsule(0.5f, 3), {0.5f, 1.5f, 0.5f}},
      {"cone", Shapes::Cone(1, 2), {1, 1, 1}},
  };
  for (const Case& c : cases) {
    ExpectOutwardWinding(*c.mesh, c.name);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(c.mesh->BoundsMax()[a], c.extent[a], 1e-4f) << c.name << " axis " << a;
      EXPECT_NEAR(c.mesh->BoundsMin()[a], -c.extent[a], 1e-4f) << c.name << " axis " << a;
    }
  }
}

TEST(Shapes, VertexColourIsTheGivenColour) {
  auto m = Shapes::Sphere(1, 8, 6, {0.5f, 0.25f, 1, 1});
  for (const Vertex& v : m->Vertices()) EXPECT_EQ(v.color, Vec4(0.5f, 0.25f, 1, 1));
}

TEST(MergeMeshes, MovesEachPartByItsTransformAndKeepsMirroredPartsOutward) {
  auto box = Shapes::Box();
  const MeshPart parts[] = {{box.get(), glm::translate(Mat4(1), Vec3(10, 0, 0))},
                            {box.get(), glm::scale(Mat4(1), Vec3(-2, 1, 1))}};
  auto merged = MergeMeshes(parts);
  EXPECT_EQ(merged->Vertices().size(), 2 * box->Vertices().size());
  EXPECT_EQ(merged->Indices().size(), 2 * box->Indices().size());
  EXPECT_NEAR(merged->BoundsMax().x, 10.5f, 1e-5f);
  // The mirrored box spans -0.5 to 0.5, so scaling x by -2 makes it reach -1.
  EXPECT_NEAR(merged->BoundsMin().x, -1.0f, 1e-5f);
  // A negative scale reverses the winding, so this fails unless the merge turns such triangles
  // round again.
  ExpectOutwardWinding(*merged, "merged");
}

}  // namespace
