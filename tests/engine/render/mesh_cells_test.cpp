// Static geometry cut into cells of the ground plane: nothing lost, nothing drawn twice, every
// piece inside its cell, attributes carried across the cuts.
#include "engine/render/mesh_cells.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace hh;

namespace {

// Area of the triangles facing each way (keyed by the rounded normal), which cutting must keep.
std::map<std::tuple<int, int, int>, float> AreaByFacing(const Mesh& m) {
  std::map<std::tuple<int, int, int>, float> area;
  const auto& v = m.Vertices();
  const auto& idx = m.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    const Vec3 n = glm::normalize(v[idx[i]].normal);
    area[{static_cast<int>(std::lround(n.x)), static_cast<int>(std::lround(n.y)), static_cast<int>(std::lround(n.z))}] +=
        glm::length(glm::cross(b - a, c - a)) / 2;
  }
  return area;
}

TEST(CutIntoCells, AWideFloorIsSlicedAlongTheCellLinesWithNothingLostOrDoubled) {
  auto floor = Shapes::Box({1, 1, 1});
  floor->SetColor({0.25f, 0.5f, 0.75f, 1});
  // 20 x 0.2 x 13 from (-7, -0.1, -1.5), so the cell lines at 6 m steps cross it.
  const Mat4 place = glm::scale(glm::translate(Mat4(1), Vec3(3, 0, 5)), Vec3(20, 0.2f, 13));
  const MeshPart part{floor.get(), place};
  const auto whole = MergeMeshes(std::span(&part, 1));
  const auto cells = CutIntoCells(std::span(&part, 1), 6);

  // x from -7 to 13 spans cells -2..2, z from -1.5 to 11.5 cells -1..1.
  ASSERT_EQ(cells.size(), 5u * 3u);
  std::map<std::tuple<int, int, int>, float> total;
  for (const MeshCell& c : cells) {
    const float x0 = static_cast<float>(c.x) * 6, z0 = static_cast<float>(c.z) * 6;
    for (const Vertex& v : c.mesh->Vertices()) {
      EXPECT_GE(v.position.x, x0 - 1e-4f);
      EXPECT_LE(v.position.x, x0 + 6 + 1e-4f);
      EXPECT_GE(v.position.z, z0 - 1e-4f);
      EXPECT_LE(v.position.z, z0 + 6 + 1e-4f);
      EXPECT_EQ(v.color, Vec4(0.25f, 0.5f, 0.75f, 1));
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-5f);
    }
    for (const auto& [facing, area] : AreaByFacing(*c.mesh)) total[facing] += area;
  }
  const auto want = AreaByFacing(*whole);
  ASSERT_EQ(total.size(), want.size());
  for (const auto& [facing, area] : want) EXPECT_NEAR(total[facing], area, area * 1e-5f);
}

TEST(CutIntoCells, TextureCoordinatesFollowTheCut) {
  auto plane = Shapes::Plane({12, 12});  // uv 0..1 across, x from -6 to 6
  const MeshPart part{plane.get(), Mat4(1)};
  const auto cells = CutIntoCells(std::span(&part, 1), 6);
  ASSERT_EQ(cells.size(), 4u);
  for (const MeshCell& c : cells)
    for (const Vertex& v : c.mesh->Vertices()) {
      // The plane's u runs from 0 at x = -6 to 1 at x = 6, its v the same with z.
      EXPECT_NEAR(v.uv.x, (v.position.x + 6) / 12, 1e-5f);
      EXPECT_NEAR(v.uv.y, (v.position.z + 6) / 12, 1e-5f);
    }
}

TEST(CutIntoCells, SmallPartsGoWholeToTheCellOfTheirCentre) {
  auto box = Shapes::Box();
  const MeshPart parts[] = {{box.get(), glm::translate(Mat4(1), Vec3(5.8f, 0, 1))},   // sticks into x cell 1
                            {box.get(), glm::translate(Mat4(1), Vec3(-0.2f, 0, 1))},  // centre in x cell -1
                            {box.get(), glm::translate(Mat4(1), Vec3(1, 0, 1))}};
  const auto cells = CutIntoCells(parts, 6);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].x, -1);
  EXPECT_EQ(cells[0].mesh->Indices().size(), box->Indices().size());
  EXPECT_EQ(cells[1].x, 0);
  EXPECT_EQ(cells[1].mesh->Indices().size(), 2 * box->Indices().size());
  EXPECT_NEAR(cells[1].mesh->BoundsMax().x, 6.3f, 1e-5f);
}

}  // namespace
