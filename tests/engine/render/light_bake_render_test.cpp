// Light worked out ahead of time on static geometry, drawn offscreen: a baked lamp lights a static
// floor as the same lamp lights it per pixel (once, not twice), its baked shadow falls behind a
// static box, corners darken with ambient occlusion, tone mapping curves the lit colours, and a bake
// kept in the cache folder draws the same on the next start, a damaged one is baked and written anew.
#include "render_fixture.h"

#include "engine/platform/log.h"
#include "engine/render/surface_mapping.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

#include <algorithm>
#include <cmath>
#include <fstream>

using namespace hh;
using hh::testing::RenderTest;

namespace {

class Baked : public RenderTest {
 protected:
  RenderEnvironment* SetUpFloor(Color ambient = {0, 0, 0, 1}) {
    camera_ = AddCamera({0, 25, 0});
    camera_->transform().SetLocalEulerAngles({90, 0, 0});
    auto* env = hh::testing::World().CreateObject("Env")->AddComponent<RenderEnvironment>();
    env->ambient = ambient;
    floor_ = AddMesh(Shapes::Box({40, 0.2f, 40}), Material::Make({1, 1, 1, 1}), {0, -0.1f, 0}, true);
    return env;
  }
  static Light* AddLamp(Vec3 at, bool bake, bool shadows) {
    GameObject* o = hh::testing::World().CreateObject("Lamp");
    o->transform().localPosition = at;
    auto* l = o->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 8;
    l->intensity = 2;
    l->bake = bake;
    l->shadows = shadows;
    return l;
  }
  int Red(const Image& img, Vec3 p) const {
    const Vec4 clip = camera_->Projection(camera_->Aspect()) * camera_->View() * Vec4(p, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), y = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
    EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    return img.At(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1))[0];
  }
  Camera* camera_ = nullptr;
  MeshRenderer* floor_ = nullptr;
};

TEST_F(Baked, ABakedLampLightsAStaticFloorOnceAsItWouldPerPixel) {
  SetUpFloor();
  Light* lamp = AddLamp({0, 3, 0}, false, false);
  const Image perPixel = DrawAndCapture();
  lamp->bake = true;
  const Image baked = DrawAndCapture();
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1.7f, 0, 0.6f}, Vec3{-3.1f, 0, 2.2f}, Vec3{0, 0, -4.4f}}) {
    const int want = Red(perPixel, p), got = Red(baked, p);
    EXPECT_NEAR(got, want, 6 + want / 10) << p.x << ", " << p.z;
  }
  EXPECT_GT(Red(baked, {0, 0, 0}), 100);
}

// A baked sun: static surfaces take how squarely it falls from their vertices, its colour and its
// shadow map per pixel, and look as they do lit per pixel but for its faint highlight.
TEST_F(Baked, ABakedSunLightsAStaticFloorAsPerPixelAndItsMapStillShadowsIt) {
  SetUpFloor({0.1f, 0.1f, 0.1f, 1});
  Light* sun = AddSun({60, 0, 0}, {1, 1, 1, 1}, 0.6f);
  const Image perPixel = DrawAndCapture();
  sun->bake = true;
  const Image baked = DrawAndCapture();
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, 0, 2.6f}, Vec3{-5, 0, -3}}) EXPECT_NEAR(Red(baked, p), Red(perPixel, p), 10);
  sun->shadows = true;
  AddMesh(Shapes::Box({2, 2, 2}), Material::Make({1, 1, 1, 1}), {0, 3, 0});
  const Image shadowed = DrawAndCapture();
  EXPECT_LT(Red(shadowed, {0, 0, 2.6f}), 50) << "the moving box's shadow on the baked floor";
  EXPECT_NEAR(Red(shadowed, {-5, 0, -3}), Red(baked, {-5, 0, -3}), 3);
}

// Baked light keeps what the lamp gives per pixel beyond its colour: a polished floor's highlight
// under it, and a normal map leaning the floor towards the lamp or away from it.
TEST_F(Baked, ABakedLampGivesHighlightsAndANormalMapTurnsItsLight) {
  SetUpFloor();
  Light* lamp = AddLamp({2.5f, 3, 0}, false, false);
  const Vec3 under{2.5f, 0, 0}, aside{0, 0, 0};  // the highlight seen from overhead; lit aslant
  struct Case {
    const char* what;
    float roughness;
    uint8_t normal[3];  // the floor's normal map (x along +x on a floor), none if zero
  };
  const Case cases[] = {
      {"polished", 0.5f, {0, 0, 0}},
      {"matte", 1.0f, {0, 0, 0}},
      {"leaning towards the lamp", 1.0f, {191, 128, 238}},
      {"leaning away from the lamp", 1.0f, {64, 128, 238}},
  };
  int bakedUnder[4] = {}, bakedAside[4] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto material = Material::Make({1, 1, 1, 1});
    material->roughness = c.roughness;
    if (c.normal[2]) {
      Image flat(4, 4);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) std::copy(c.normal, c.normal + 3, flat.At(x, y)), flat.At(x, y)[3] = 255;
      material->normalMap = std::make_shared<Texture>(flat, true, true, true);
    }
    Destroy(&floor_->gameObject());
    hh::testing::World().Step();
    const Vec3 at{0, -0.1f, 0};
    floor_ = AddMesh(WithSurfaceCoordinates(*Shapes::Box({40, 0.2f, 40}), glm::translate(Mat4(1), at), 2), material, at, true);
    lamp->bake = false;
    const Image perPixel = DrawAndCapture();
    lamp->bake = true;
    const Image baked = DrawAndCapture();
    for (Vec3 p : {under, aside}) EXPECT_NEAR(Red(baked, p), Red(perPixel, p), 8 + Red(perPixel, p) / 8) << p.x;
    bakedUnder[&c - cases] = Red(baked, under);
    bakedAside[&c - cases] = Red(baked, aside);
  }
  EXPECT_GT(bakedUnder[0], bakedUnder[1] + 10) << "the polished floor's highlight";
  EXPECT_GT(bakedAside[2], bakedAside[1] * 1.15) << "turned towards the lamp";
  EXPECT_LT(bakedAside[3], bakedAside[1] * 0.85) << "turned away";
}

// The lamp to the east of a box that hangs in the air: the floor west of the box's foot is in its
// shadow when the lamp has shadows, and lit when it has none.
TEST_F(Baked, ABakedLampsShadowFallsBehindAStaticBox) {
  SetUpFloor();
  AddMesh(Shapes::Box({0.6f, 0.6f, 0.6f}), Material::Make({1, 1, 1, 1}), {1.5f, 1.5f, 0}, true);
  Light* lamp = AddLamp({3, 3, 0}, true, true);
  const Image shadowed = DrawAndCapture();
  lamp->shadows = false;
  const Image open = DrawAndCapture();
  EXPECT_GT(Red(open, {0.1f, 0, 0}), 50);
  EXPECT_LT(Red(shadowed, {0.1f, 0, 0}), Red(open, {0.1f, 0, 0}) / 2);
  EXPECT_NEAR(Red(shadowed, {3, 0, 2.5f}), Red(open, {3, 0, 2.5f}), 3) << "away from the shadow";
}

TEST_F(Baked, AmbientOcclusionDarkensTheFloorAtTheFootOfAWall) {
  RenderEnvironment* env = SetUpFloor({0.6f, 0.6f, 0.6f, 1});
  AddMesh(Shapes::Box({0.4f, 3, 12}), Material::Make({1, 1, 1, 1}), {0, 1.5f, 0}, true);
  const Image plain = DrawAndCapture();
  env->ambientOcclusion = 0.8f;
  const Image shaded = DrawAndCapture();
  const int open = Red(shaded, {6, 0, 0}), foot = Red(shaded, {0.3f, 0, 0});
  EXPECT_NEAR(open, Red(plain, {6, 0, 0}), 3) << "the open floor keeps its light";
  EXPECT_LT(foot, open * 0.8) << "the corner is darker";
  EXPECT_NEAR(Red(plain, {0.3f, 0, 0}), Red(plain, {6, 0, 0}), 3);
}

// An unlit grey seen through tone mapping: 1 - exp(-colour * exposure), the 2D layer untouched.
TEST_F(Baked, ToneMappingCurvesTheSceneByItsExposure) {
  camera_ = AddCamera({0, 0, 0});
  auto* env = hh::testing::World().CreateObject("Env")->AddComponent<RenderEnvironment>();
  auto grey = Material::Make({0.5f, 0.5f, 0.5f, 1});
  grey->lit = false;
  AddMesh(Shapes::Box({4, 4, 1}), grey, {0, 0, 5});
  for (float exposure : {0.5f, 1.5f, 3.0f}) {
    env->toneMapping = true;
    env->exposure = exposure;
    const Image img = DrawAndCapture();
    const float want = 1 - std::exp(-0.5f * exposure);
    EXPECT_NEAR(img.At(kWidth / 2, kHeight / 2)[0], want * 255, 2) << exposure;
  }
  env->toneMapping = false;
  EXPECT_NEAR(DrawAndCapture().At(kWidth / 2, kHeight / 2)[0], 128, 2);
}

// Each start of the renderer is a new run: the first bakes and keeps the bake, the next reads it and
// draws the same, and a damaged file is refused with a warning, baked again and written whole.
TEST_F(Baked, AKeptBakeDrawsTheSameAndADamagedOneIsBakedAgain) {
  SetUpFloor({0.1f, 0.1f, 0.1f, 1});
  AddLamp({0, 3, 0}, true, true);
  AddMesh(Shapes::Box({1, 1, 1}), Material::Make({1, 1, 1, 1}), {2, 1, 0}, true);
  hh::testing::ScratchDir cache("hh-bake-cache");
  auto restart = [&] {
    hh::testing::CurrentEngine().render().Stop();
    std::string error;
    ASSERT_TRUE(hh::testing::CurrentEngine().render().Start(
        {.mode = Mode(), .width = kWidth, .height = kHeight, .requireES = RequireES(), .bakeCache = cache.Path()},
        &error))
        << error;
  };
  auto files = [&] {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(cache.Path())) out.push_back(e.path());
    return out;
  };
  restart();
  const Image first = DrawAndCapture();
  ASSERT_EQ(files().size(), 1u);
  const std::filesystem::path file = files()[0];
  EXPECT_EQ(file.filename().string().rfind("lightbake-", 0), 0u) << file;
  const auto size = std::filesystem::file_size(file);

  LogCapture log;
  restart();
  const Image again = DrawAndCapture();
  for (const LogCapture::Line& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
  EXPECT_EQ(again.rgba, first.rgba);

  std::filesystem::resize_file(file, size / 2);
  restart();
  const Image rebaked = DrawAndCapture();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Light bake " + file.string() +
                                                  " is refused (its size does not match its header (cut short or grown)); baking again"));
  EXPECT_EQ(rebaked.rgba, first.rgba);
  EXPECT_EQ(std::filesystem::file_size(file), size) << "written anew, whole";
  EXPECT_EQ(files().size(), 1u) << "no temporary file left";
}

}  // namespace
