// Offscreen frames of UI widgets: a 160x120 screen with a canvas of the same reference size, so
// reference units are pixels.
#include "engine/ui/ui.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_engine.h"

namespace hh::testing {
namespace {

// Places widgets on a canvas over a black background, so that a captured frame can be checked
// pixel by pixel in the same coordinates as the rects.
class UiPaintTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    AddCamera({0, 0, 0}, {0, 0, 0, 1});
    hh::testing::World().input().SetScreenSize({kWidth, kHeight});
    canvas = hh::testing::World().CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
  }
  // A widget whose rect is (x, y, w, h) in screen pixels, origin top-left.
  GameObject* At(Rect r) {
    GameObject* o = hh::testing::World().CreateObject("Widget", canvas);
    auto* rect = o->AddComponent<RectTransform>();
    // Anchor and pivot both sit at the top left corner, and anchored y grows upwards, so the
    // screen's y is negated: a rect at y 20 gets anchored y -20.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->sizeDelta = {r.w, r.h};
    rect->SetAnchoredPosition({r.x, -r.y});
    return o;
  }
  GameObject* canvas = nullptr;
};

TEST_F(UiPaintTest, HorizontalFillCoversTheLeftPartOnly) {
  auto* image = At({20, 20, 100, 40})->AddComponent<UiImage>();
  image->color = {1, 0, 0, 1};
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  // Half of 100 pixels from x = 20 ends at 70; the probes at 68 and 72 lie just either side of
  // that edge.
  image->SetFillAmount(0.5f);
  const Image img = DrawAndCapture();
  EXPECT_TRUE(PixelNear(img, 25, 40, {1, 0, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(img, 68, 40, {1, 0, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(img, 72, 40, {0, 0, 0, 1}, 2));
}

TEST_F(UiPaintTest, RadialFillFromTheBottomSweepsClockwise) {
  auto* image = At({40, 20, 80, 80})->AddComponent<UiImage>();
  // Only the type and amount are set: the default fill is radial, starts at the bottom and goes
  // clockwise. The rect's centre is (80, 60), so the four probes sit one in each quarter.
  image->type = ImageType::Filled;
  image->SetFillAmount(0.25f);  // bottom round to the left edge
  const Image img = DrawAndCapture();
  EXPECT_TRUE(PixelNear(img, 60, 80, {1, 1, 1, 1}, 2));  // lower left quarter
  EXPECT_TRUE(PixelNear(img, 100, 80, {0, 0, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(img, 60, 40, {0, 0, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(img, 100, 40, {0, 0, 0, 1}, 2));
}

TEST_F(UiPaintTest, LaterSiblingDrawsOverAndTextStaysInItsRect) {
  At({0, 0, 160, 120})->AddComponent<UiImage>()->color = {0, 0, 1, 1};
  auto* label = At({10, 50, 140, 30})->AddComponent<Text>();
  label->text = "Hushhouse";
  label->fontSize = 24;
  label->alignment = TextAnchor::MiddleCenter;
  const Image img = DrawAndCapture();
  int white = 0, whiteOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The background is pure blue, with red at 0, so a high red value can only come from the
      // white label.
      bool bright = img.At(x, y)[0] > 200;
      bool inside = x >= 10 && x < 150 && y >= 50 && y < 80;
      (inside ? white : whiteOutside) += bright;
    }
  EXPECT_GT(white, 60);
  EXPECT_EQ(whiteOutside, 0);
  EXPECT_TRUE(PixelNear(img, 5, 5, {0, 0, 1, 1}, 2));
}

TEST_F(UiPaintTest, ALineTooWideShrinksThenEndsInAnEllipsisInsideItsRect) {
  struct Case {
    const char* name;
    float minFontSize;
    bool ellipsis;
    bool wrap;
    float smallest;  // the size it may shrink to
    bool cut, inside;
  };
  constexpr float kFloor = 24 * Text::kSmallestFit;  // any label's, when it asks for nothing
  // Shrinking comes before cutting. With an ellipsis and no minimum size the text stays at 24;
  // with neither it still shrinks to the general floor. Wrapping text stays at 24 here, as the box
  // given to Fitted is 1000 high.
  const Case cases[] = {
      {"nothing asked: down to the general floor, still too wide", 0, false, false, kFloor, false, false},
      {"shrinks only: smaller, still too wide", 16, false, false, 16, false, false},
      {"ellipsis only", 0, true, false, 24, true, true},
      {"shrinks, then the ellipsis", 16, true, false, 16, true, true},
      {"wrapping text: broken into lines, smaller till they fit the height", 16, true, true, 24, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* widget = At({10, 50, 100, 30});
    auto* label = widget->AddComponent<Text>();
    label->text = "WWWWWWWWWWWWWWWW";
    label->fontSize = 24;
    label->alignment = TextAnchor::MiddleLeft;
    label->minFontSize = c.minFontSize;
    label->ellipsis = c.ellipsis;
    label->wrap = c.wrap;
    TextStyle style = label->StyleAt(1);
    // Fitted returns the text to draw and writes the size it settled on back into style.
    const std::string drawn = label->Fitted({0, 0, 100, 1000}, 1, style);
    EXPECT_FLOAT_EQ(style.size, c.smallest);
    // The three bytes are the UTF-8 form of the ellipsis character.
    EXPECT_EQ(drawn.ends_with("\xE2\x80\xA6"), c.cut) << drawn;
    if (c.cut) {
      EXPECT_LE(Painter2D::MeasureText(drawn, style).x, 100.5f);
    }
    // The frame uses the widget's real height of 30 pixels, unlike the call above, so wrapped text
    // has to shrink here to stay inside.
    const Image img = DrawAndCapture();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) (x >= 10 && x < 110 && y >= 50 && y < 80 ? inside : outside) += img.At(x, y)[0] > 128;
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside == 0, c.inside) << outside;
    // Hidden so that the next case's frame shows just its own label.
    widget->SetActive(false);
  }
}

TEST_F(UiPaintTest, AHugeLineIsCutToItsBoxAndFollowsItsText) {
  auto* label = At({10, 50, 100, 30})->AddComponent<Text>();
  label->text = std::string(200000, 'x');
  label->wrap = false;
  label->ellipsis = true;
  TextStyle style = label->StyleAt(1);
  const std::string drawn = label->Fitted({0, 0, 100, 1000}, 1, style);
  EXPECT_TRUE(drawn.starts_with("xx") && drawn.ends_with("\xE2\x80\xA6")) << drawn;
  EXPECT_LE(Painter2D::MeasureText(drawn, style).x, 100.5f);
  // Not cut further than needed: one more character and it would not fit.
  const std::string longer = drawn.substr(0, drawn.size() - 3) + "x\xE2\x80\xA6";
  // The ellipsis is three bytes long, so dropping three bytes above leaves just the kept
  // characters to extend.
  EXPECT_GT(Painter2D::MeasureText(longer, style).x, 100.5f);
  TextStyle again = label->StyleAt(1);
  EXPECT_EQ(label->Fitted({0, 0, 100, 1000}, 1, again), drawn);
  // Box, scale and label stay the same, so only the new text can lead to a new result; a fit must
  // not outlive the text it was made for.
  label->text = "short";
  again = label->StyleAt(1);
  EXPECT_EQ(label->Fitted({0, 0, 100, 1000}, 1, again), "short");
}

TEST_F(UiPaintTest, PressedButtonDarkensAndHiddenWidgetsDrawNothing) {
  GameObject* b = At({20, 20, 60, 60});
  b->AddComponent<UiImage>();
  b->AddComponent<Button>();
  GameObject* hidden = At({100, 20, 40, 40});
  hidden->AddComponent<UiImage>();
  hidden->SetActive(false);
  hh::testing::World().input().InjectPointer(1, PointerPhase::Down, {50, 50});
  const Image img = DrawAndCapture();
  // The image is white, so the grey seen here is the pressed tint itself.
  EXPECT_TRUE(PixelNear(img, 50, 50, {0.78f, 0.78f, 0.78f, 1}, 3));
  EXPECT_TRUE(PixelNear(img, 120, 40, {0, 0, 0, 1}, 1));
}

TEST_F(UiPaintTest, SlicedSpriteKeepsItsRoundedCorners) {
  Sprite::SetDirectory(std::string(HH_BINARY_DIR) + "/assets/sprites");
  auto* image = At({10, 10, 140, 60})->AddComponent<UiImage>();
  image->sprite = Sprite::Find("panel");
  // Ends the test when the sprite is not found, since the pixel checks would mean nothing without
  // it.
  ASSERT_TRUE(image->sprite);
  image->type = ImageType::Sliced;
  const Image img = DrawAndCapture();
  EXPECT_TRUE(PixelNear(img, 11, 11, {0, 0, 0, 1}, 6));  // outside the rounded corner
  EXPECT_GT(img.At(80, 40)[2], 40);                     // deep blue inside
  EXPECT_GT(img.At(80, 40)[2], img.At(80, 40)[0]);
}

}  // namespace
}  // namespace hh::testing
