/*
 * Drives the 2D painter and the font code, and judges them by captured pixels, atlas identity and
 * draw-call counts. The drawing tests share one path: add a camera, queue text or quads on the
 * engine's painter, call DrawAndCapture, then probe single pixels or count bright ones in a
 * rectangle. What is queued belongs to the next captured frame, so a second capture in the same
 * test holds just what was queued after the first. The measuring and loading tests use plain TEST,
 * without the render fixture.
 */
#include "tests/support/per_process.h"
#include "render_fixture.h"
#include "tests/support/test_engine.h"

#include <fstream>

using namespace hh;
using hh::testing::PixelNear;
using hh::testing::RenderTest;

namespace {

// Looks at red alone, so white and yellow letters count while pure blue or green panels do not.
// The right and bottom edges are left out: {10, 10, 140, 40} covers columns 10 to 149 and rows 10
// to 49.
int CountBright(const Image& img, Rect r) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += img.At(x, y)[0] > 128;
  return n;
}

TEST_F(RenderTest, TextDrawsPixelsInsideItsBoxOnly) {
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  hh::testing::CurrentEngine().render().Painter().DrawText("Hush", {10, 10, 140, 40}, {.size = 28});
  const Image img = DrawAndCapture();
  EXPECT_GT(CountBright(img, {10, 10, 140, 40}), 80);
  EXPECT_EQ(CountBright(img, {0, 60, kWidth, kHeight - 60}), 0);
}

// Nearby sizes share one atlas that keeps no pixels in memory; a renderer made later (the first
// one stopped) still gets its glyphs.
TEST_F(RenderTest, TextSizesShareAFewAtlasesThatAreMadeAgainForANewRenderer) {
  const auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Atlas(26), font->Atlas(28));
  EXPECT_NE(font->Atlas(28), font->Atlas(40));
  for (int pass = 0; pass < 2; ++pass) {
    AddCamera({0, 0, 0}, {0, 0, 0, 1});
    hh::testing::CurrentEngine().render().Painter().DrawText("Hush", {10, 10, 140, 40}, {.size = 27});
    const Image img = DrawAndCapture();
    EXPECT_GT(CountBright(img, {10, 10, 140, 40}), 80) << "pass " << pass;
    EXPECT_TRUE(font->Atlas(27)->Pixels().rgba.empty());
    // Running the fixture's own steps by hand swaps the renderer while `font` is held across the
    // change. The last pass ends with SetUp too, so the TearDown that the test framework calls
    // afterwards finds a fixture that is set up.
    TearDown();
    SetUp();
  }
}

// A title's size packs the title's letters, not the alphabet: its atlas is a strip a glyph high, and
// a letter drawn later packs it again with that letter, the earlier ones kept.
TEST_F(RenderTest, ALargeSizesAtlasHoldsTheGlyphsDrawnAtIt) {
  const auto font = Font::Default(true);
  ASSERT_NE(font, nullptr);
  const auto first = font->Atlas(150, "HUSH");
  EXPECT_LE(first->Height(), 2 * 160) << first->Width() << "x" << first->Height();
  EXPECT_LE(static_cast<long>(first->Width()) * first->Height(), 1024L * 320);
  EXPECT_EQ(font->Atlas(150, "SH"), first) << "nothing new: the same atlas";
  // HOUSE brings O and E, which HUSH lacked, so a new atlas is due; SH above brought nothing.
  // Asking without letters then gives the latest atlas.
  const auto grown = font->Atlas(150, "HOUSE");
  EXPECT_NE(grown, first);
  EXPECT_EQ(font->Atlas(150), grown);
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  hh::testing::CurrentEngine().render().Painter().DrawText("HO", {0, 0, kWidth, kHeight}, {.size = 60, .bold = true});
  const Image img = DrawAndCapture();
  EXPECT_GT(CountBright(img, {0, 0, 40, kHeight}), 300) << "the H";
  EXPECT_GT(CountBright(img, {50, 0, 50, kHeight}), 300) << "the O";
}

TEST_F(RenderTest, ClipRectCutsQuadsAndTextThatFollowIt) {
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  Painter2D& p = hh::testing::CurrentEngine().render().Painter();
  p.SetClip(Rect{0, 0, 50, 50});
  p.FillRect({0, 0, 100, 100}, {1, 1, 1, 1});
  p.SetClip(std::nullopt);
  p.FillRect({120, 100, 10, 10}, {1, 0, 0, 1});
  const Image img = DrawAndCapture();
  // Column 49 is the last one inside the clip; column 51 is outside it, though the white quad
  // itself runs to 99.
  EXPECT_TRUE(PixelNear(img, 49, 49, {1, 1, 1, 1}, 1));
  EXPECT_TRUE(PixelNear(img, 51, 20, {0, 0, 0, 1}, 1));
  EXPECT_TRUE(PixelNear(img, 125, 105, {1, 0, 0, 1}, 1));
}

TEST_F(RenderTest, LaterQuadsDrawOverEarlierOnesAndImagesKeepTheirOrientation) {
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  // Top row red, bottom row blue.
  const uint8_t pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  auto tex = Texture::FromRGBA(2, 2, pixels, false);
  Painter2D& p = hh::testing::CurrentEngine().render().Painter();
  p.FillRect({0, 0, 80, 80}, {0, 1, 0, 1});
  p.DrawImage({0, 0, 40, 40}, tex);
  const Image img = DrawAndCapture();
  // Each texel covers 20 rows, so rows 5 and 35 keep clear of the seam at 20, where filtering
  // could mix the colours.
  EXPECT_TRUE(PixelNear(img, 20, 5, {1, 0, 0, 1}, 1));
  EXPECT_TRUE(PixelNear(img, 20, 35, {0, 0, 1, 1}, 1));
  EXPECT_TRUE(PixelNear(img, 60, 60, {0, 1, 0, 1}, 1));
}

TEST_F(RenderTest, PanelsAndLabelsSideBySideTakeADrawPerTextureYetOverlapsKeepTheirOrder) {
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  Painter2D& p = hh::testing::CurrentEngine().render().Painter();
  // Two panels with their labels: the second panel's fill joins the first's, its label the first label's.
  for (float x : {0.0f, 80.0f}) {
    p.FillRect({x, 0, 70, 40}, {0, 0, 1, 1});
    p.DrawText("Hi", {x, 0, 70, 40}, {.size = 28, .color = {1, 1, 0, 1}});
  }
  const Image side = DrawAndCapture();
  // Four calls, fill, label, fill, label, become two draws. The second fill may move ahead of the
  // first label because they do not overlap: one lies in columns 80 to 149, the other in 0 to 69.
  EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 2);
  EXPECT_GT(CountBright(side, {80, 0, 70, 40}), 20) << "the second label over its panel";
  // A fill over a label over a fill: each stays over what came before it.
  p.FillRect({0, 60, 70, 40}, {0, 0, 1, 1});
  p.DrawText("Hi", {0, 60, 70, 40}, {.size = 28, .color = {1, 1, 0, 1}});
  p.FillRect({0, 60, 70, 40}, {0, 1, 0, 1});
  const Image img = DrawAndCapture();
  // Here the last fill covers the label, so joining it to the first fill would put the label on
  // top; three draws keep the order.
  EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 3);
  EXPECT_EQ(CountBright(img, {0, 60, 70, 40}), 0) << "the label stays under the later fill";
  EXPECT_TRUE(PixelNear(img, 35, 80, {0, 1, 0, 1}, 1));
}

// Measuring needs no renderer.
TEST(TextMeasure, WidthGrowsWithTextAndWrappingAddsLines) {
  ASSERT_NE(Font::Default(), nullptr);
  const TextStyle style{.size = 20};
  const Vec2 one = Painter2D::MeasureText("Level", style);
  const Vec2 two = Painter2D::MeasureText("Level Level", style);
  EXPECT_GT(one.x, 20);
  EXPECT_GT(two.x, one.x * 1.8f);
  EXPECT_FLOAT_EQ(two.y, one.y);
  // A width of 1.2 words holds one "Level" but not two, so the text must break at its space.
  const Vec2 wrapped = Painter2D::MeasureText("Level Level", style, one.x * 1.2f);
  EXPECT_LE(wrapped.x, one.x * 1.2f);
  EXPECT_NEAR(wrapped.y, 2 * Font::Default()->LineHeight(20), 0.01f);
  EXPECT_NEAR(Painter2D::MeasureText("a\nb\nc", style).y, 3 * Font::Default()->LineHeight(20), 0.01f);
  EXPECT_GT(Painter2D::MeasureText("Level", {.size = 20, .bold = true}).x, one.x);
}

TEST(TextMeasure, LayoutBreaksAtSpacesAndSplitsWordsLongerThanTheLine) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  struct Case {
    const char* text;
    float wrap;
    size_t lines;
  };
  const float w = font->Measure("MMMM", 20).x;
  // A wrap of 0 means no limit. With w the width of four Ms, 1.5 w fits one word of "MMMM MMMM",
  // and eight Ms without a space split in two at w. Empty text still gives one line, and the blank
  // line between two newlines counts.
  const Case cases[] = {
      {"MMMM MMMM", 0, 1},     {"MMMM MMMM", w * 1.5f, 2}, {"MMMMMMMM", w, 2},
      {"", 0, 1},              {"MM\n\nMM", 0, 3},        {"é’…", 0, 1},
  };
  for (const Case& c : cases) {
    const auto lines = font->Layout(c.text, 20, c.wrap);
    EXPECT_EQ(lines.size(), c.lines) << c.text;
    for (const TextLine& l : lines) {
      if (c.wrap > 0) {
        EXPECT_LE(l.width, c.wrap + 0.01f) << c.text;
      }
    }
  }
}

TEST(Fonts, MissingOrBrokenFilesAreRefusedWithAReason) {
  std::string error;
  EXPECT_EQ(Font::Load("/no/such/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  const auto path = std::filesystem::temp_directory_path() / hh::testing::PerProcess("hh_not_a_font.ttf");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // Load opens the file.
  std::ofstream(path) << "not a font";
  EXPECT_EQ(Font::Load(path.string(), &error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
  std::filesystem::remove(path);
}

}  // namespace
