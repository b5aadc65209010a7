/*
 * Renders small scenes and checks the pixels read back from the screen or from a render texture,
 * then takes images through PNG encoding, files and decoding. The RenderTest cases need the
 * fixture's running renderer; the plain ones cover the texture pool, the PNG code and reading a
 * texture when no renderer is active. Colours are compared at chosen pixels with a small
 * tolerance, while the PNG round trips must match byte for byte.
 */
#include "render_fixture.h"
#include "tests/support/test_engine.h"

#include <fstream>

using namespace hh;
using hh::testing::PixelNear;
using hh::testing::RenderTest;

namespace {

// Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(RenderTest, RenderTextureCapturedToPngDecodesToTheSamePixelsTopRowFirst) {
  Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0, 1});
  cam->targetTexture = RenderTexture::GetTemporary(64, 48, 16);
  auto m = Material::Make({1, 0.5f, 0, 1});
  // Unlit, so the pixels show the material's colour itself, whatever lamps there are.
  m->lit = false;
  AddMesh(Shapes::Box({3, 1, 1}), m, {0, 1, 5});  // in the upper half
  hh::testing::World().Step();
  auto pixels = cam->targetTexture->ReadPixels();
  ASSERT_TRUE(pixels.has_value());
  ASSERT_EQ(pixels->width, 64);
  // Row 14 of 48 lies above the middle and row 40 below it. Were the rows stored bottom first, the
  // box would turn up near row 33 and this pixel would be black.
  EXPECT_TRUE(PixelNear(*pixels, 32, 14, {1, 0.5f, 0, 1}, 2));
  EXPECT_TRUE(PixelNear(*pixels, 32, 40, {0, 0, 0, 1}, 0));

  const std::string path = TempPath("target.png");
  std::string error;
  ASSERT_TRUE(WritePngFile(*pixels, path, &error)) << error;
  auto decoded = ReadPngFile(path);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 64);
  EXPECT_EQ(decoded->height, 48);
  EXPECT_EQ(decoded->rgba, pixels->rgba);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  RenderTexture::ReleaseTemporary(cam->targetTexture);
}

TEST_F(RenderTest, CameraWithATargetLeavesTheScreenAlone) {
  AddCamera({0, 0, 0}, {0, 1, 0, 1});
  Camera* photo = AddCamera({0, 0, 0}, {1, 0, 1, 1});
  photo->depth = 5;
  // The two clear colours, green and magenta, share no colour channel, so a picture that landed in
  // the wrong place shows at once.
  photo->targetTexture = std::make_shared<RenderTexture>(32, 32, 16);
  EXPECT_TRUE(PixelNear(DrawAndCapture(), 5, 5, {0, 1, 0, 1}, 1));
  EXPECT_TRUE(PixelNear(*photo->targetTexture->ReadPixels(), 5, 5, {1, 0, 1, 1}, 1));
}

TEST(RenderTextures, TemporariesAreReusedBySizeAndDepthOnceReleased) {
  auto a = RenderTexture::GetTemporary(32, 16, 16);
  auto b = RenderTexture::GetTemporary(32, 16, 16);
  // Both are still in use, so the same size and depth must not give the same texture twice.
  EXPECT_NE(a, b);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::GetTemporary(32, 16, 16), a);
  RenderTexture::ReleaseTemporary(b);
  // The released b is 32 by 16 with depth 16. A request that differs only in depth, or only in
  // width, must not get it.
  EXPECT_NE(RenderTexture::GetTemporary(32, 16, 24), b);
  EXPECT_NE(RenderTexture::GetTemporary(16, 16, 16), b);
  RenderTexture::ClearPool();
}

TEST(RenderTextures, ReadingWithoutARendererGivesNothing) {
  // The precondition of the case: a renderer left active by another test would make the next check
  // meaningless.
  ASSERT_EQ(Renderer::Active(), nullptr);
  EXPECT_FALSE(RenderTexture(8, 8).ReadPixels().has_value());
}

TEST(Png, EncodesAndDecodesEveryChannelExactly) {
  Image img(3, 2);
  // Six pixels of four channels give 24 bytes, the last 23 * 11 = 253, so no value wraps and every
  // byte differs, alpha included.
  for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>(i * 11);
  auto back = DecodePng(EncodePng(img));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgba, img.rgba);
}

TEST(Png, FailedWritesKeepTheOldFileAndSayWhy) {
  hh::testing::ScratchDir scratch("hh-png-test");
  const auto& dir = scratch.Path();
  const std::string path = (dir / "keep.png").string();
  ASSERT_TRUE(WritePngFile(Image(2, 2), path));
  const std::string before = ReadAll(path);
  struct Case {
    const char* what;
    Image image;
    std::string path;
    const char* error;
  };
  // The first two cases aim at the existing keep.png, so a refusal that had already opened or
  // emptied it would show in the comparison at the end. A 4 by 4 image needs 64 bytes and gets 5.
  const Case cases[] = {
      {"empty image", Image(), path, "cannot encode"},
      {"pixels missing", Image(4, 4, std::vector<uint8_t>(5)), path, "cannot encode"},
      {"missing folder", Image(2, 2), (dir / "no" / "such.png").string(), "cannot open"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WritePngFile(c.image, c.path, &error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_FALSE(ReadPngFile((dir / "absent.png").string()).has_value());
}

TEST_F(RenderTest, ScreenCaptureIncludesTheTwoDimensionalLayerAndReportsSuccess) {
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  hh::testing::CurrentEngine().render().Painter().FillRect({0, 0, 40, 30}, {1, 1, 0, 1});
  const Image img = DrawAndCapture();
  EXPECT_TRUE(PixelNear(img, 5, 5, {1, 1, 0, 1}, 1));
  EXPECT_TRUE(PixelNear(img, 60, 50, {0, 0, 0, 1}, 1));
}

TEST_F(RenderTest, RequiringEsGivesAnEsContext) {
  // The fixture's renderer is already running, so it is stopped before a new one is started with
  // other settings.
  hh::testing::CurrentEngine().render().Stop();
  std::string error;
  ASSERT_TRUE(hh::testing::CurrentEngine().render().Start({.mode = RenderMode::Offscreen, .width = 32, .height = 32, .requireES = true},
                                         &error))
      << error;
  EXPECT_TRUE(hh::testing::CurrentEngine().render().GetRenderer()->IsES());
  EXPECT_EQ(hh::testing::CurrentEngine().render().ScreenSize(), Vec2(32, 32));
}

}  // namespace
