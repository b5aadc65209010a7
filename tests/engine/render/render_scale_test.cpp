// The 3D scene drawn at a fraction of the screen and stretched over it, the 2D layer sharp on top.
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_engine.h"

#include <cmath>

namespace hh::testing {
namespace {

class RenderScaleTest : public RenderTest {
 protected:
  // An unlit white wall over the left half of the view, black beyond it.
  static void AddHalfWall() {
    AddCamera({0, 0, 0});
    auto white = Material::Make({1, 1, 1, 1});
    white->lit = false;
    AddMesh(Shapes::Box({10, 10, 1}), white, {-5, 0, 5});
  }
  // Pixels of a row that are neither the wall's white nor the black beyond it.
  static int BlendedInRow(const Image& img, int y) {
    int blended = 0;
    for (int x = 0; x < img.width; ++x) {
      const uint8_t v = img.At(x, y)[0];
      blended += v > 20 && v < 235;
    }
    return blended;
  }
};

TEST_F(RenderScaleTest, ScaleIsKeptWithinItsRangeAndSizesTheScene) {
  struct Case {
    float asked, kept;
  };
  for (const Case& c : {Case{0.5f, 0.5f}, Case{0.1f, RenderService::kMinRenderScale}, Case{2, 1},
                        Case{std::nanf(""), 1}}) {
    hh::testing::CurrentEngine().render().SetRenderScale(c.asked);
    EXPECT_EQ(hh::testing::CurrentEngine().render().RenderScale(), c.kept) << c.asked;
  }
  hh::testing::CurrentEngine().render().SetRenderScale(0.5f);
  EXPECT_EQ(hh::testing::CurrentEngine().render().SceneSize(), Vec2(kWidth / 2, kHeight / 2));
  hh::testing::CurrentEngine().render().Stop();
  EXPECT_EQ(hh::testing::CurrentEngine().render().RenderScale(), 1);
}

TEST_F(RenderScaleTest, AtHalfScaleAnEdgeSpreadsOverTheWholeScreenAndAtFullScaleItStaysHard) {
  AddHalfWall();
  const Image full = DrawAndCapture();
  hh::testing::CurrentEngine().render().SetRenderScale(0.5f);
  const Image half = DrawAndCapture();
  ASSERT_EQ(half.width, kWidth);
  ASSERT_EQ(half.height, kHeight);
  const int y = kHeight / 2;
  EXPECT_EQ(BlendedInRow(full, y), 0);
  EXPECT_GE(BlendedInRow(half, y), 1);  // linear filtering between the scaled image's pixels
  // The stretched image reaches every edge of the screen.
  EXPECT_TRUE(PixelNear(half, 0, 0, {1, 1, 1, 1}, 2));
  EXPECT_TRUE(PixelNear(half, 0, kHeight - 1, {1, 1, 1, 1}, 2));
  EXPECT_TRUE(PixelNear(half, kWidth - 1, 0, {0, 0, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(half, kWidth - 1, kHeight - 1, {0, 0, 0, 1}, 2));
}

TEST_F(RenderScaleTest, TheTwoDimensionalLayerStaysAtFullResolution) {
  AddCamera({0, 0, 0});
  hh::testing::CurrentEngine().render().SetRenderScale(0.5f);
  // A one-pixel column and a one-pixel row of the 2D layer, on odd pixels that a half-size image
  // could not hold alone.
  hh::testing::World().AddHook(Stage::Overlay, [] {
    hh::testing::CurrentEngine().render().Painter().FillRect({41, 10, 1, 50}, {1, 0, 0, 1});
    hh::testing::CurrentEngine().render().Painter().FillRect({70, 31, 50, 1}, {0, 1, 0, 1});
  });
  const Image img = DrawAndCapture();
  EXPECT_TRUE(PixelNear(img, 41, 30, {1, 0, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(img, 40, 30, {0, 0, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(img, 42, 30, {0, 0, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(img, 90, 31, {0, 1, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(img, 90, 30, {0, 0, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(img, 90, 32, {0, 0, 0, 1}, 2));
}

}  // namespace
}  // namespace hh::testing
