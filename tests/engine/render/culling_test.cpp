// What the render service leaves out: boxes the camera cannot see, lamps that cannot reach a box.
#include "engine/render/culling.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace hh::testing {
namespace {

TEST(Culling, AMovedBoxHoldsTheMovedCorners) {
  const Bounds unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  // The product applies from the right: stretch, then turn, then move. The corners at x = 1, z =
  // 0.5 from the centre reach (1 + 0.5) * 0.707 = 1.06 after the turn, so the box runs from about
  // 8.94 to 11.06 in x.
  Mat4 m = glm::translate(Mat4(1), Vec3(10, 0, 0));
  m = glm::rotate(m, glm::radians(45.0f), Vec3(0, 1, 0));
  m = glm::scale(m, Vec3(2, 1, 1));
  const Bounds moved = unit.Transformed(m);
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f}) {
      const Vec3 corner = Vec3(m * Vec4(x, 0.5f, z, 1));
      // Only containment is checked, with a little slack for rounding; a box larger than needed
      // would pass too.
      EXPECT_TRUE(glm::all(glm::lessThanEqual(moved.min, corner + 1e-4f)));
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(moved.max, corner - 1e-4f)));
    }
  EXPECT_NEAR(moved.Center().x, 10, 1e-4f);
}

TEST(Culling, TheViewVolumeSeesWhatLiesInFrontWithinItsFarPlane) {
  // Looking down -Z from the origin, as GL does.
  const Frustum frustum(glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.1f, 50.0f));
  struct Case {
    Vec3 center;
    bool seen;
  };
  for (const Case& c : {Case{{0, 0, -10}, true}, Case{{0, 0, 10}, false}, Case{{40, 0, -10}, false},
                        Case{{0, 0, -60}, false}, Case{{6.5f, 0, -10}, true}}) {
    // Each box is two units wide. At z = -10 the view reaches 10 * tan(30°) * 16 / 9 = 10.3 to
    // each side, so the box at 6.5 is in and the one at 40 is out. The box at -60 ends at -59,
    // past the far plane at 50.
    const Bounds box{c.center - Vec3(1), c.center + Vec3(1)};
    EXPECT_EQ(frustum.Sees(box), c.seen) << c.center.x << ", " << c.center.z;
  }
}

TEST(Culling, TheViewVolumeSeesASweepThatCrossesItFromEitherEnd) {
  const Frustum frustum(glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.1f, 50.0f));
  struct Case {
    Vec3 from, to;
    bool seen;
  };
  // The sweep from -40 to 40 has both ends out of view and still crosses it, so testing the two
  // end boxes alone would miss it. The last case does not move at all.
  for (const Case& c : {Case{{0, 0, 10}, {0, 0, -10}, true}, Case{{0, 0, 10}, {0, 0, 20}, false},
                        Case{{-40, 0, -10}, {40, 0, -10}, true}, Case{{40, 0, -10}, {60, 0, -10}, false},
                        Case{{0, 0, -10}, {0, 0, -10}, true}}) {
    const Bounds a{c.from - Vec3(1), c.from + Vec3(1)}, b{c.to - Vec3(1), c.to + Vec3(1)};
    EXPECT_EQ(frustum.SeesSweep(a, b), c.seen) << c.from.x << ", " << c.from.z << " to " << c.to.x << ", " << c.to.z;
    EXPECT_EQ(frustum.SeesSweep(b, a), c.seen) << "the other way";
  }
}

TEST(Culling, ALampReachesOnlyBoxesWithinItsRangeAndTheSunReachesAll) {
  LightData sun;
  LightData lamp{.kind = LightKind::Point, .position = {0, 2, 0}, .range = 5};
  // The nearest point of the first box is (3, 1, 0), 3.2 from the lamp and within its range of 5;
  // the other box is 20 away.
  const Bounds near{{3, 0, -1}, {4, 1, 1}}, far{{20, 0, -1}, {21, 1, 1}};
  EXPECT_TRUE(Reaches(lamp, near));
  EXPECT_FALSE(Reaches(lamp, far));
  EXPECT_TRUE(Reaches(sun, far));
  const LightData lights[] = {sun, lamp};
  // Bit i of the mask stands for lights[i], so the sun is bit 0 and the lamp bit 1.
  EXPECT_EQ(LightMaskFor(lights, 2, near), 0b11u);
  EXPECT_EQ(LightMaskFor(lights, 2, far), 0b01u);
}

TEST(Culling, ASpotReachesOnlyBoxesInsideItsConeAndRange) {
  // At the origin shining along +Z, a 40 degree cone.
  const LightData spot{.kind = LightKind::Spot, .position = {0, 0, 0}, .direction = {0, 0, 1}, .range = 20,
                       .cosInner = std::cos(glm::radians(15.0f)), .cosOuter = std::cos(glm::radians(20.0f))};
  struct Case {
    Vec3 center;
    bool reached;
  };
  // The box at 4.2 has its centre outside the cone but a corner at x = 3.7, z = 10.5, where the
  // edge lies at 10.5 * tan(20°) = 3.82. The one at (10, 0, 1) is within range, so only the cone
  // can refuse it. The one at 22 starts at 21.5, past the range of 20.
  for (const Case& c : {Case{{0, 0, 10}, true}, Case{{0, 0, -10}, false}, Case{{10, 0, 1}, false},
                        Case{{4.2f, 0, 10}, true},   // its near corner just inside the edge
                        Case{{0, 0, 0.5f}, true},    // round the spot itself
                        Case{{0, 0, 22}, false}}) {  // past the range
    const Bounds box{c.center - Vec3(0.5f), c.center + Vec3(0.5f)};
    EXPECT_EQ(Reaches(spot, box), c.reached) << c.center.x << ", " << c.center.z;
  }
}

}  // namespace
}  // namespace hh::testing
