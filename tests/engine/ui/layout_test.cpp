/*
 * Checks where widgets land on the screen, from the canvas scale through anchors, pivot and local
 * scale to the final rect. Widgets are built in reference units, and results are read as pixel
 * rects with the origin at the top left. The expected numbers come from a 1280x720 screen, where a
 * unit is 2/3 of a pixel.
 */
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/test_engine.h"

namespace hh::testing {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.w, w, 0.01f);
  EXPECT_NEAR(r.h, h, 0.01f);
}

TEST(CanvasScale, MatchesHeightWidthOrBlend) {
  Canvas c;
  EXPECT_FLOAT_EQ(c.ScaleFor({1280, 720}), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(c.ScaleFor({2400, 1080}), 1.0f);  // a wide phone keeps the height
  c.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(c.ScaleFor({2400, 1080}), 1.25f);
  // The blend is geometric: width alone gives 2400 / 1920 = 1.25 and height gives 1, so halfway is
  // sqrt(1.25) = 1.118, not the mean 1.125.
  c.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(c.ScaleFor({2400, 1080}), std::sqrt(1.25f), 1e-5f);
}

TEST_F(UiTest, CentredRectScalesToTheScreen) {
  GameObject* w = Widget("Box", nullptr, {0, 0}, {300, 150});
  // 300x150 units is 200x100 pixels, centred on (640, 360).
  ExpectRect(*hh::testing::CurrentEngine().ui().ScreenRect(*w), 540, 310, 200, 100);
}

TEST_F(UiTest, AnchorsPivotAndPositionPlaceTheRect) {
  GameObject* corner = Widget("TopRight", nullptr, {-30, -60}, {300, 150});
  auto* rect = corner->GetComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {1, 1};
  rect->pivot = {1, 1};
  // Right edge 30 units in, top edge 60 units down, in screen pixels at 2/3.
  ExpectRect(*hh::testing::CurrentEngine().ui().ScreenRect(*corner), 1280 - 20 - 200, 40, 200, 100);

  GameObject* half = Widget("LeftHalf", nullptr, {0, 0}, {0, 0});
  auto* h = half->GetComponent<RectTransform>();
  h->anchorMin = {0, 0};
  h->anchorMax = {0.5f, 1};
  ExpectRect(*hh::testing::CurrentEngine().ui().ScreenRect(*half), 0, 0, 640, 720);
}

TEST_F(UiTest, ScaleShrinksChildrenAboutThePivot) {
  GameObject* panel = Widget("Panel", nullptr, {0, 0}, {600, 600});
  GameObject* child = Widget("Child", panel, {150, 0}, {300, 300});
  // Scaling about the centre pivot leaves the panel's centre at (640, 360) while its 400 pixels
  // shrink to 200.
  panel->transform().localScale = {0.5f, 0.5f, 1};
  ExpectRect(*hh::testing::CurrentEngine().ui().ScreenRect(*panel), 540, 260, 200, 200);
  // 150 units right of the panel's centre becomes 75 at half scale; 300 units wide becomes 150.
  ExpectRect(*hh::testing::CurrentEngine().ui().ScreenRect(*child), 640 + 50 - 50, 310, 100, 100);
}

TEST_F(UiTest, HiddenObjectsHaveNoRect) {
  GameObject* panel = Widget("Panel", nullptr, {0, 0}, {600, 600});
  GameObject* child = Widget("Child", panel, {0, 0}, {100, 100});
  // Only the parent is hidden; the child must lose its rect with it.
  panel->SetActive(false);
  EXPECT_FALSE(hh::testing::CurrentEngine().ui().ScreenRect(*child));
}

TEST_F(UiTest, ShrinkToFitScalesABlockDownToItsColumnButNeverUp) {
  struct Case {
    Vec2 column, block;
    float scale;
  };
  // The scale is the smaller of the width and height ratios, capped at 1: 476 / 900 for the narrow
  // column, 380 / 760 = 0.5 for the low one, and 1 where both ratios exceed 1.
  for (const Case& c : {Case{{476, 1080}, {900, 760}, 476.0f / 900}, Case{{1436, 1080}, {900, 760}, 1},
                        Case{{900, 380}, {900, 760}, 0.5f}}) {
    GameObject* column = Widget("Column", nullptr, {0, 0}, c.column);
    GameObject* block = Widget("Block", column, {0, 0}, c.block);
    auto* fit = block->AddComponent<ShrinkToFit>();
    rt.Step();
    EXPECT_FLOAT_EQ(fit->FitScale(), c.scale);
    EXPECT_FLOAT_EQ(block->transform().localScale.x, c.scale);
    EXPECT_FLOAT_EQ(hh::testing::CurrentEngine().ui().NodeOf(*block)->paintScale, c.scale * 2.0f / 3.0f);  // text shrinks with it
    Rect r = *hh::testing::CurrentEngine().ui().ScreenRect(*block);
    EXPECT_LE(r.w, hh::testing::CurrentEngine().ui().ScreenRect(*column)->w + 0.01f);
    rt.Destroy(column);
    rt.Step();
  }
}

}  // namespace
}  // namespace hh::testing
