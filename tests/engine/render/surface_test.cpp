// Surfaces: mipmapped pictures seen from afar, normal maps turning the light, roughness sizing the
// highlight, emissive light scaled by the picture, coordinates that keep a picture's size, and the
// library of generated surface pictures.
#include "render_fixture.h"

#include "engine/platform/asset_dir.h"
#include "engine/render/surface_library.h"
#include "engine/render/surface_mapping.h"
#include "tests/support/test_engine.h"

#include <algorithm>

using namespace hh;
using hh::testing::RenderTest;

namespace {

Image Filled(int size, const uint8_t rgb[3]) {
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::copy(rgb, rgb + 3, img.At(x, y));
      img.At(x, y)[3] = 255;
    }
  return img;
}

class SurfaceRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    hh::testing::World().CreateObject("Env")->AddComponent<RenderEnvironment>()->ambient = {0, 0, 0, 1};
  }
  // The camera at the origin looking along +Z at a box face of `size` at `distance`.
  static MeshRenderer* Facing(std::shared_ptr<Material> material, float distance, float size = 2) {
    AddCamera({0, 0, 0});
    const Mat4 place = glm::translate(Mat4(1), Vec3(0, 0, distance));
    auto mesh = WithSurfaceCoordinates(*Shapes::Box({size, size, 0.1f}), place, 0);
    return AddMesh(std::move(mesh), std::move(material), {0, 0, distance});
  }
  static int Red(const Image& img, int x, int y) { return img.At(x, y)[0]; }
};

// A picture of one-texel black and white squares, a dozen texels to a pixel: through its mipmaps it
// reads as even grey; sampled at full size alone it would scatter into black and white pixels.
TEST_F(SurfaceRenderTest, MipmapsShowAFarPictureAsItsAverage) {
  constexpr int kSize = 256;
  Image checks(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      uint8_t* p = checks.At(x, y);
      p[0] = p[1] = p[2] = (x + y) % 2 ? 255 : 0;
      p[3] = 255;
    }
  struct Case {
    bool mipmaps;
    int lo, hi;  // the range of the middle pixels' red
  };
  for (const Case c : {Case{true, 100, 155}, Case{false, 0, 255}}) {
    SCOPED_TRACE(c.mipmaps ? "mipmapped" : "full size only");
    auto material = Material::Make({1, 1, 1, 1});
    material->lit = false;
    material->texture = std::make_shared<Texture>(checks, true, true, c.mipmaps);
    MeshRenderer* r = Facing(material, 10);
    const Image img = DrawAndCapture();
    int lo = 255, hi = 0;
    for (int y = kHeight / 2 - 6; y <= kHeight / 2 + 6; ++y)
      for (int x = kWidth / 2 - 6; x <= kWidth / 2 + 6; ++x) {
        lo = std::min(lo, Red(img, x, y));
        hi = std::max(hi, Red(img, x, y));
      }
    EXPECT_GE(lo, c.lo);
    EXPECT_LE(hi, c.hi);
    if (!c.mipmaps) {
      EXPECT_GT(hi - lo, 60) << "the check would pass without mipmaps too";
    }
    Destroy(&r->gameObject());
    Destroy(&hh::testing::World().FindObjectOfType<Camera>()->gameObject());
    hh::testing::World().Step();
  }
}

// The light comes from the camera's side and from the right (+X, where the face's picture runs).
// A normal map leaning towards the picture's columns turns the surface to it; leaning the other way,
// away from it; a flat one leaves the mesh's normal.
TEST_F(SurfaceRenderTest, NormalMapsTurnTheSurfaceInThePicturesFrame) {
  AddSun({0, -45, 0});
  struct Case {
    const char* what;
    uint8_t normal[3];
    float lit;  // the cosine of the light on the turned surface
  };
  const Case cases[] = {
      {"flat", {128, 128, 255}, 0.707f},
      {"leaning along the columns", {191, 128, 238}, 0.966f},
      {"leaning against the columns", {64, 128, 238}, 0.259f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto material = Material::Make({1, 1, 1, 1});
    material->roughness = 1;
    material->normalMap = std::make_shared<Texture>(Filled(4, c.normal), true, true, true);
    MeshRenderer* r = Facing(material, 5);
    const Image img = DrawAndCapture();
    EXPECT_NEAR(Red(img, kWidth / 2, kHeight / 2), c.lit * 255, 16);
    Destroy(&r->gameObject());
    Destroy(&hh::testing::World().FindObjectOfType<Camera>()->gameObject());
    hh::testing::World().Step();
  }
}

// With the light behind the camera every pixel of the face sees its highlight: bright on a polished
// surface, faint on a matte one.
TEST_F(SurfaceRenderTest, RoughnessSizesTheHighlight) {
  AddSun({0, 0, 0});
  struct Case {
    float roughness;
    int lo, hi;
  };
  for (const Case c : {Case{0.2f, 200, 255}, Case{0.55f, 35, 60}, Case{1.0f, 22, 42}}) {
    SCOPED_TRACE(c.roughness);
    auto material = Material::Make({0.1f, 0.1f, 0.1f, 1});
    material->roughness = c.roughness;
    MeshRenderer* r = Facing(material, 5);
    const Image img = DrawAndCapture();
    const int red = Red(img, kWidth / 2, kHeight / 2);
    EXPECT_GE(red, c.lo);
    EXPECT_LE(red, c.hi);
    Destroy(&r->gameObject());
    Destroy(&hh::testing::World().FindObjectOfType<Camera>()->gameObject());
    hh::testing::World().Step();
  }
}

// A glowing pane: emissive light times the picture, dark where the picture is (the curtains).
TEST_F(SurfaceRenderTest, EmissiveLightIsScaledByThePicture) {
  Image halves(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint8_t* p = halves.At(x, y);
      p[0] = p[1] = p[2] = x < 4 ? 40 : 255;
      p[3] = 255;
    }
  auto material = Material::Make({0, 0, 0, 1});
  material->emissive = {1, 0.8f, 0.5f, 1};
  material->texture = std::make_shared<Texture>(halves, false, false);
  Facing(material, 3);
  const Image img = DrawAndCapture();
  const int x = kWidth / 2 - 10, y = kHeight / 2;
  EXPECT_TRUE(hh::testing::PixelNear(img, x, y, {40 / 255.0f, 32 / 255.0f, 20 / 255.0f, 1}, 6));
  EXPECT_TRUE(hh::testing::PixelNear(img, kWidth - x, y, {1, 0.8f, 0.5f, 1}, 6));
}

// Coordinates by size: one repeat per tiling unit along a face, lined up across neighbouring boxes;
// with a tiling of 0, the picture once over each face, its top at the top.
// A picture from a file is read when the renderer takes it and not kept: drawn, it shows its colours
// (a brick wall, redder than blue), and its texture holds no pixels of its own afterwards.
TEST_F(SurfaceRenderTest, APictureFromAFileIsReadWhenDrawnAndNotKept) {
  auto material = Material::Make({1, 1, 1, 1});
  material->lit = false;
  material->texture = Texture::SurfaceFromFile((AssetDir() / "textures" / "brick.jpg").string());
  ASSERT_TRUE(material->texture);
  Facing(material, 3);
  const Image img = DrawAndCapture();
  const uint8_t* p = img.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(p[0], p[2] + 20) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  EXPECT_TRUE(material->texture->Pixels().rgba.empty());
  EXPECT_EQ(material->texture->Width(), 256);
}

TEST(SurfaceMapping, CoordinatesKeepThePicturesSizeAndLineUp) {
  auto unit = Shapes::Box();
  auto frontU = [](const Mesh& mesh) {  // the u range of the face towards -Z
    float lo = 1e9f, hi = -1e9f;
    for (const Vertex& v : mesh.Vertices())
      if (v.normal.z < -0.5f) lo = std::min(lo, v.uv.x), hi = std::max(hi, v.uv.x);
    return std::pair(lo, hi);
  };
  struct Case {
    const char* what;
    Vec3 position, size;
    float tiling;
    float lo, hi;
  };
  const Case cases[] = {
      {"a 2 m box", {1, 0, 0}, {2, 1, 1}, 1, 0, 2},
      {"its 20 m neighbour", {12, 0, 0}, {20, 1, 1}, 1, 2, 22},
      {"half the repeat", {1, 0, 0}, {2, 1, 1}, 0.5f, 0, 4},
      {"once a face", {5, 0, 0}, {3, 2, 1}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mat4 place = glm::scale(glm::translate(Mat4(1), c.position), c.size);
    const auto [lo, hi] = frontU(*WithSurfaceCoordinates(*unit, place, c.tiling));
    EXPECT_NEAR(lo, c.lo, 1e-4f);
    EXPECT_NEAR(hi, c.hi, 1e-4f);
  }
  for (const Vertex& v : WithSurfaceCoordinates(*unit, Mat4(1), 0)->Vertices())
    if (std::abs(v.normal.y) < 0.5f) {
      EXPECT_NEAR(v.uv.y, v.position.y > 0 ? 0 : 1, 1e-4f);
    }
}

// The generated pictures as the game finds them, and names that give none. With nothing drawing
// (these tests have no renderer, as a headless run has none) only their sizes are read.
TEST(SurfaceLibraryFiles, GeneratedSurfacesLoadWithTheirNormalMaps) {
  SurfaceLibrary::SetDirectory(AssetDir() / "textures");
  for (const char* name :
       {"brick", "siding", "wood_floor", "tiles", "grass", "gravel", "fence_boards", "car_paint", "plaster", "furniture_wood"}) {
    SCOPED_TRACE(name);
    const SurfaceLibrary::Surface s = SurfaceLibrary::Find(name);
    ASSERT_TRUE(s.albedo && s.normalMap);
    EXPECT_EQ(s.albedo->Width(), 256);
    EXPECT_EQ(s.normalMap->Height(), 256);
    EXPECT_TRUE(s.albedo->Pixels().rgba.empty() && s.normalMap->Pixels().rgba.empty()) << "decoded with nothing drawing";
  }
  const SurfaceLibrary::Surface pane = SurfaceLibrary::Find("window");
  EXPECT_TRUE(pane.albedo);
  EXPECT_FALSE(pane.normalMap);
  for (const char* name : {"no_such_surface", "../textures/brick", ""}) EXPECT_FALSE(SurfaceLibrary::Find(name).albedo) << name;
}

}  // namespace
