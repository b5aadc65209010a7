// The shadow maps' matrices and the occluders' ray questions, without drawing.
#include "engine/render/light_bake.h"
#include "engine/render/occluders.h"
#include "engine/render/shadow_maps.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace hh;

namespace {

Vec3 InMap(const Mat4& m, Vec3 p) {
  const Vec4 q = m * Vec4(p, 1);
  return Vec3(q) / q.w;
}

// Every corner of the view out to the shadow distance lands inside the map, whichever way the view
// turns; a step smaller than a texel leaves the map where it was, a larger one moves it by whole texels.
TEST(SunShadowFit, HoldsTheViewAndMovesInWholeTexels) {
  const Vec3 sun = Normalized({0.3f, -0.8f, 0.5f});
  for (float yaw : {0.0f, 70.0f, 155.0f, 260.0f}) {
    ShadowView view{.position = {3, 1.6f, -2},
                    .forward = Normalized({std::sin(glm::radians(yaw)), -0.2f, std::cos(glm::radians(yaw))}),
                    .fieldOfView = 60,
                    .aspect = 20.0f / 9};
    float texel = 0;
    const Mat4 m = FitSunShadow(view, sun, 28, 25, 2048, &texel);
    const Vec3 f = view.forward, r = Normalized(glm::cross(f, Vec3(0, 1, 0))), u = glm::cross(r, f);
    const float t = std::tan(glm::radians(30.0f));
    for (float d : {0.1f, 28.0f})
      for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
          const Vec3 corner = view.position + f * d + r * (sx * t * view.aspect * d) + u * (sy * t * d);
          const Vec3 c = InMap(m, corner);
          EXPECT_TRUE(c.x > 0 && c.x < 1 && c.y > 0 && c.y < 1 && c.z > 0 && c.z < 1) << yaw << " " << d;
        }
    EXPECT_GT(texel, 0.01f);
    EXPECT_LT(texel, 0.06f);
    // Moving the view a third of a texel or three and a third: the map's grid stays on world points.
    for (float by : {0.33f, 3.33f}) {
      ShadowView moved = view;
      moved.position += Vec3(by * texel, 0, 0);
      const Mat4 n = FitSunShadow(moved, sun, 28, 25, 2048, nullptr);
      const Vec3 a = InMap(m, {0, 0, 0}) * 2048.0f, b = InMap(n, {0, 0, 0}) * 2048.0f;
      EXPECT_NEAR(std::remainder(a.x - b.x, 1.0f), 0, 1e-2) << by;
      EXPECT_NEAR(std::remainder(a.y - b.y, 1.0f), 0, 1e-2) << by;
    }
  }
}

// Low quality's smaller map covers the nearer view, so its texels are as fine as high quality's.
TEST(SunShadowFit, LowQualityKeepsHighQualitysTexelNearerThePlayer) {
  const ShadowView view{.position = {0, 1.6f, 0}, .forward = {0, -0.2f, 1}, .fieldOfView = 60, .aspect = 20.0f / 9};
  float texel[2] = {};
  int i = 0;
  for (ShadowQuality q : {ShadowQuality::High, ShadowQuality::Low})
    FitSunShadow(view, Normalized({0.3f, -0.8f, 0.5f}), ShadowMaps::SunDistance(q), ShadowMaps::SunCasterReach(q),
                 ShadowMaps::SunSize(q), &texel[i++]);
  EXPECT_LT(ShadowMaps::SunDistance(ShadowQuality::Low), ShadowMaps::SunDistance(ShadowQuality::High));
  EXPECT_NEAR(texel[1], texel[0], texel[0] * 0.1f);
}

TEST(LampShadowMatrix, SeesTheGroundBelowAndNothingBehind) {
  const Mat4 m = LampShadowMatrix({0, 3, 0}, {0, -1, 0}, 140, 8);
  const Vec3 below = InMap(m, {0, 0, 0});
  EXPECT_NEAR(below.x, 0.5f, 1e-4);
  EXPECT_NEAR(below.y, 0.5f, 1e-4);
  EXPECT_TRUE(below.z > 0 && below.z < 1);
  const Vec3 aside = InMap(m, {6, 0, 0});
  EXPECT_TRUE(aside.x > 0 && aside.x < 1);
  const Vec4 above = m * Vec4(0, 5, 0, 1);
  EXPECT_LT(above.w, 0);
}

TEST(Occluders, AnswersBlockedAndNearestForATriangleInTheWay) {
  const Occluders one({{{-1, 0, -1}, {1, 0, -1}, {0, 0, 2}}});
  struct Case {
    Vec3 from, to;
    bool blocked;
  };
  const Case cases[] = {{{0, 1, 0}, {0, -1, 0}, true},
                        {{0, -1, 0}, {0, 1, 0}, true},
                        {{0, 1, 0}, {0, 0.5f, 0}, false},
                        {{3, 1, 0}, {3, -1, 0}, false},
                        {{0, 0, 0}, {0, 1, 0}, false}};  // from on the triangle: its own surface does not count
  for (const Case& c : cases) EXPECT_EQ(one.Blocked(c.from, c.to), c.blocked) << c.from.x << c.from.y << c.to.y;
  EXPECT_NEAR(one.Nearest({0, 2, 0}, {0, -1, 0}, 5), 2, 1e-4);
  EXPECT_EQ(one.Nearest({0, 2, 0}, {0, 1, 0}, 5), 5);
  // Many triangles: the tree finds the one in the way.
  std::vector<Occluders::Triangle> many;
  for (int i = 0; i < 500; ++i) {
    const float x = static_cast<float>(i % 25) * 2, z = static_cast<float>(i / 25) * 2;
    many.push_back({{x, 0, z}, {x + 1, 0, z}, {x, 0, z + 1}});
  }
  const Occluders grid(std::move(many));
  EXPECT_TRUE(grid.Blocked({20.2f, 1, 10.2f}, {20.2f, -1, 10.2f}));
  EXPECT_FALSE(grid.Blocked({20.8f, 1, 10.8f}, {20.8f, -1, 10.8f}));
}

// The baked surface is the same surface, cut finer: its area, bounds and facing are unchanged;
// each vertex holds the ambient light, the lamp's and the sun's facing.
TEST(BakeLight, CutsTheMeshWithoutChangingItsSurface) {
  const auto box = Shapes::Box({3, 2, 5});
  const Occluders none({});
  const BakedLamp lamp{.light = {.kind = LightKind::Point, .position = {0, 3, 0}, .color = {1, 1, 1}, .range = 6}};
  const BakeSettings settings{.ambient = {0.2f, 0.2f, 0.2f}, .sunDirection = {0, -1, 0}};
  const auto baked = BakeLight(*box, std::span(&lamp, 1), none, settings);
  auto area = [](const Mesh& m) {
    double a = 0;
    const auto& v = m.Vertices();
    const auto& i = m.Indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3)
      a += glm::length(glm::cross(v[i[k + 1]].position - v[i[k]].position, v[i[k + 2]].position - v[i[k]].position)) / 2;
    return a;
  };
  EXPECT_NEAR(area(*baked), area(*box), 1e-3);
  EXPECT_EQ(baked->BoundsMin(), box->BoundsMin());
  EXPECT_EQ(baked->BoundsMax(), box->BoundsMax());
  EXPECT_GT(baked->Vertices().size(), box->Vertices().size() * 4);
  for (const Vertex& v : baked->Vertices()) {
    const Vec3 want = LampLight(lamp.light, v.position, v.normal) + settings.ambient;
    EXPECT_NEAR(v.light.x, want.x, 1e-5);
    EXPECT_NEAR(v.light.w, std::max(v.normal.y, 0.0f), 1e-5) << "how squarely the sun falls";
  }
}

}  // namespace
