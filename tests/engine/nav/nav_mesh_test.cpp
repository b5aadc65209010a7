/*
 * Bakes box-built geometry into navigation meshes and checks the paths they give, the reuse of
 * cached bakes and the refusal of bad input. The path tests bake without a cache directory and
 * query the mesh straight away. The cache tests pass a directory of their own, which the fixture
 * clears before and after, and look at whether a later bake was loaded or built. Expected lengths
 * and positions follow from the sizes of one plot with a wall.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hh {
namespace {

// A 20 x 20 floor with a wall across the middle (x = -6..6 at z = 0), open at both ends.
NavGeometry PlotWithWall() {
  NavGeometry g;
  // Centred at y = -0.5 with height 1, the floor has its top at y = 0, where the wall stands. The
  // last argument marks the triangles as walkable.
  g.AddBox(Mat4(1), {0, -0.5f, 0}, {20, 1, 20}, true);
  g.AddBox(Mat4(1), {0, 1, 0}, {12, 2, 1}, false);
  return g;
}

// Adds up the legs between neighbouring corners. Counting from 1 gives 0 for an empty path or a
// single corner without computing size() - 1.
float PathLength(const std::vector<Vec3>& corners) {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
  return length;
}

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cacheDir = std::filesystem::path(HH_BINARY_DIR) / "test-tmp" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(cacheDir);
  }
  void TearDown() override { std::filesystem::remove_all(cacheDir); }
  std::filesystem::path cacheDir;
};

TEST_F(NavMeshTest, PathGoesAroundTheWall) {
  auto baked = NavMesh::Bake(PlotWithWall(), {});
  ASSERT_TRUE(baked) << baked.error;
  auto path = baked.mesh->FindPath({0, 0, -5}, {0, 0, 5});
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.front().z, -5, 0.1f);
  EXPECT_NEAR(path.back().z, 5, 0.1f);
  // Around an end of the wall, kept about an agent radius off it.
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    // Distance from the corner to the wall's rectangle, with an axis counting 0 while the corner
    // lies within the wall's span on it. A corner at (6.5, 0.6) gives dx = 0.5 and dz = 0.1, about
    // 0.51 away.
    const float dx = std::max(0.0f, std::abs(path[i].x) - 6.0f), dz = std::max(0.0f, std::abs(path[i].z) - 0.5f);
    EXPECT_GE(std::sqrt(dx * dx + dz * dz), 0.4f) << path[i].x << ", " << path[i].z;
  }
  // Two straight legs by way of (6.5, 0) come to about 16.4, less 0.5 of slack. A path straight
  // through the wall would be about 10 long and fail.
  EXPECT_GT(PathLength(path), 2 * std::sqrt(6.5f * 6.5f + 5 * 5) - 0.5f);
}

// The search leans towards the goal; it must still take the short way round, not the first one found.
TEST_F(NavMeshTest, PathRoundTheWallTakesTheNearerEndAtAboutItsLength) {
  auto baked = NavMesh::Bake(PlotWithWall(), {});
  ASSERT_TRUE(baked);
  auto path = baked.mesh->FindPath({4, 0, -5}, {4, 0, 5});
  ASSERT_GE(path.size(), 3u);
  // From x = 4 the near end is 2.5 away and the far one 10.5, so a corner at negative x would mean
  // the long way round, about 23 instead of 11.2.
  for (const Vec3& corner : path) EXPECT_GT(corner.x, 0) << corner.z;
  const float shortest = 2 * std::sqrt(2.5f * 2.5f + 5 * 5);  // by the wall's end at x = 6.5
  EXPECT_LT(PathLength(path), shortest * 1.05f);
}

TEST_F(NavMeshTest, PathInPlainSightIsTheStraightLine) {
  auto baked = NavMesh::Bake(PlotWithWall(), {});
  ASSERT_TRUE(baked);
  // Both points lie on the same side of the wall, whose face is at z = -0.5, so nothing should
  // remain but start and goal.
  auto path = baked.mesh->FindPath({-8, 0, -6}, {8, 0, -3});
  ASSERT_EQ(path.size(), 2u);
  EXPECT_NEAR(path[0].x, -8, 0.1f);
  EXPECT_NEAR(path[1].x, 8, 0.1f);
  EXPECT_NEAR(path[1].z, -3, 0.1f);
  // A goal equal to the start collapses to one corner, not to an empty path.
  EXPECT_EQ(baked.mesh->FindPath({2, 0, -6}, {2, 0, -6}).size(), 1u);
}

TEST_F(NavMeshTest, OffMeshDestinationEndsAtTheNearestReachablePoint) {
  auto baked = NavMesh::Bake(PlotWithWall(), {});
  ASSERT_TRUE(baked);
  // A goal off the mesh is moved to a point that can be reached, while a start far off the mesh,
  // tried below, gives no path.
  auto path = baked.mesh->FindPath({0, 0, -5}, {30, 0, -5});
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().x, 10 - 0.6f, 0.3f);  // the floor's edge less the agent radius, in whole cells
  EXPECT_NEAR(path.back().z, -5, 0.1f);
  EXPECT_TRUE(baked.mesh->FindPath({0, 0, -50}, {0, 0, 5}).empty());  // start off the mesh
  EXPECT_FALSE(baked.mesh->NearestPoint({0, 0, -50}));
}

TEST_F(NavMeshTest, SecondBakeOfTheSameInputsLoadsTheCache) {
  auto first = NavMesh::Bake(PlotWithWall(), {}, cacheDir);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first.fromCache);
  auto second = NavMesh::Bake(PlotWithWall(), {}, cacheDir);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.mesh->Data(), first.mesh->Data());
  NavBakeSettings wider;
  wider.agentRadius = 1.0f;
  // The settings are part of the cache key, so a wider agent bakes anew although the geometry is
  // unchanged. The earlier file stays beside the new one, hence two entries.
  EXPECT_FALSE(NavMesh::Bake(PlotWithWall(), wider, cacheDir).fromCache);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cacheDir), {}), 2);
}

TEST_F(NavMeshTest, DamagedCacheIsBakedAgainAndReplaced) {
  ASSERT_TRUE(NavMesh::Bake(PlotWithWall(), {}, cacheDir));
  const auto file = std::filesystem::directory_iterator(cacheDir)->path();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a navigation mesh";
  auto again = NavMesh::Bake(PlotWithWall(), {}, cacheDir);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again.fromCache);
  EXPECT_TRUE(NavMesh::Bake(PlotWithWall(), {}, cacheDir).fromCache);
}

TEST_F(NavMeshTest, BadInputIsRefusedWithAReason) {
  NavGeometry noWalkable;
  noWalkable.AddBox(Mat4(1), {0, 0, 0}, {5, 1, 5}, false);
  NavGeometry badIndex = PlotWithWall();
  // One index is pointed past the vertices and the rest of the plot stays valid, so the index is
  // the sole reason to refuse it.
  badIndex.indices.back() = 9999;
  NavBakeSettings badSettings;
  badSettings.cellSize = 0;
  // The reason is a fragment that must occur in the error, so the rest of the message may change
  // freely.
  struct Case {
    NavGeometry geometry;
    NavBakeSettings settings;
    std::string reason;
  } cases[] = {
      {NavGeometry{}, {}, "whole triangles"},
      {noWalkable, {}, "no triangle is marked walkable"},
      {badIndex, {}, "outside the vertex list"},
      {PlotWithWall(), badSettings, "out of range"},
  };
  for (const Case& c : cases) {
    auto result = NavMesh::Bake(c.geometry, c.settings, cacheDir);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
  }
  // SetUp removes the directory and does not create it, so its absence shows that refused input
  // leaves nothing on disk.
  EXPECT_FALSE(std::filesystem::exists(cacheDir));
}

}  // namespace
}  // namespace hh
