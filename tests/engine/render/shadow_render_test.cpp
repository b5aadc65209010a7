// Shadows drawn offscreen: the moon's map and a lamp's, at both qualities, read from real pixels of
// a floor seen from above. A shadow falls where the geometry says, starts at the foot of what casts
// it, and lit surfaces stay as bright as without shadows (no surface shadows itself).
#include "render_fixture.h"

#include "tests/support/test_engine.h"

using namespace hh;
using hh::testing::RenderTest;

namespace {

class Shadows : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    auto* env = hh::testing::World().CreateObject("Env")->AddComponent<RenderEnvironment>();
    env->ambient = {0.05f, 0.05f, 0.05f, 1};
  }
  // A camera `height` above the origin looking straight down, or from `at` towards the origin.
  void LookDown(float height) {
    camera_ = AddCamera({0, height, 0});
    camera_->transform().SetLocalEulerAngles({90, 0, 0});
  }
  void LookFrom(Vec3 at) {
    camera_ = AddCamera(at);
    camera_->transform().SetRotation(LookRotation(Normalized(-at)));
  }
  std::pair<int, int> OnScreen(Vec3 p) const {
    const Vec4 clip = camera_->Projection(camera_->Aspect()) * camera_->View() * Vec4(p, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }
  int Red(const Image& img, Vec3 p) const {
    const auto [x, y] = OnScreen(p);
    EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << p.x << ", " << p.z;
    return img.At(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1))[0];
  }
  Camera* camera_ = nullptr;
};

// The moon at 60 degrees, shining towards +Z: a box floating 2 m up throws its shadow north of
// itself; one standing on the floor throws one that starts at its foot.
TEST_F(Shadows, TheMoonsShadowFallsWhereTheBoxesHideItAtEitherQuality) {
  for (ShadowQuality quality : {ShadowQuality::High, ShadowQuality::Low}) {
    SCOPED_TRACE(quality == ShadowQuality::High ? "high" : "low");
    TearDown();
    SetUp();
    hh::testing::CurrentEngine().render().SetShadowQuality(quality);
    LookDown(25);
    AddMesh(Shapes::Box({40, 0.2f, 40}), Material::Make({1, 1, 1, 1}), {0, -0.1f, 0}, true);
    AddMesh(Shapes::Box({2, 2, 2}), Material::Make({1, 1, 1, 1}), {0, 3, 0});
    AddMesh(Shapes::Box({2, 2, 2}), Material::Make({1, 1, 1, 1}), {6, 1, 0}, true);
    Light* moon = AddSun({60, 0, 0});
    const Image plain = DrawAndCapture();
    moon->shadows = true;
    const Image shadowed = DrawAndCapture();
    EXPECT_GT(Red(plain, {0, 0, 2.6f}), 150);
    EXPECT_LT(Red(shadowed, {0, 0, 2.6f}), 40) << "under the floating box's shadow";
    EXPECT_LT(Red(shadowed, {6, 0, 1.35f}), 40) << "by the standing box's foot";
    EXPECT_LT(Red(shadowed, {6, 0, 2.0f}), 40);
    // Away from where the boxes can shadow, every pixel is as it was without shadows.
    int changed = 0;
    const auto [sx0, sy0] = OnScreen({-1.6f, 0, -1.2f});
    const auto [sx1, sy1] = OnScreen({7.6f, 0, 4.0f});
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool mayShade = x >= std::min(sx0, sx1) && x <= std::max(sx0, sx1) && y >= std::min(sy0, sy1) &&
                              y <= std::max(sy0, sy1);
        if (!mayShade && std::abs(plain.At(x, y)[0] - shadowed.At(x, y)[0]) > 6) ++changed;
      }
    EXPECT_EQ(changed, 0) << "pixels that shadow themselves";
  }
}

// Started without shadows, the renderer draws none at whatever quality the game then asks for.
TEST_F(Shadows, StartedWithoutShadowsTheMoonThrowsNoneAtHighQuality) {
  std::string error;
  ASSERT_TRUE(hh::testing::CurrentEngine().render().Start(
      {.mode = Mode(), .width = kWidth, .height = kHeight, .requireES = RequireES(), .shadows = false}, &error))
      << error;
  hh::testing::CurrentEngine().render().SetShadowQuality(ShadowQuality::High);
  EXPECT_EQ(hh::testing::CurrentEngine().render().GetShadowQuality(), ShadowQuality::Off);
  LookDown(25);
  AddMesh(Shapes::Box({40, 0.2f, 40}), Material::Make({1, 1, 1, 1}), {0, -0.1f, 0}, true);
  AddMesh(Shapes::Box({2, 2, 2}), Material::Make({1, 1, 1, 1}), {0, 3, 0});
  AddSun({60, 0, 0})->shadows = true;
  EXPECT_GT(Red(DrawAndCapture(), {0, 0, 2.6f}), 150) << "where the floating box would shadow";
}

// The moon low in the south: a box out of view beyond the view's south edge throws its shadow
// into it, and what the camera carries (the player's hands) throws none.
TEST_F(Shadows, AShadowFromOutOfViewFallsInItAndWhatTheCameraCarriesCastsNone) {
  LookDown(10);
  AddMesh(Shapes::Box({40, 0.2f, 40}), Material::Make({1, 1, 1, 1}), {0, -0.1f, 0}, true);
  AddMesh(Shapes::Box({2, 2, 2}), Material::Make({1, 1, 1, 1}), {0, 2, -9}, true);
  MeshRenderer* carried = AddMesh(Shapes::Box({1, 1, 1}), Material::Make({1, 1, 1, 1}), {0, 0, 0});
  carried->transform().SetParent(&camera_->transform(), false);
  carried->transform().localPosition = {3, 0, 8};  // 2 m over the floor, east of the middle
  AddSun({30, 0, 0})->shadows = true;
  const Image image = DrawAndCapture();
  const int lit = Red(image, {-3, 0, 3.5f});
  EXPECT_GT(lit, 100);
  EXPECT_LT(Red(image, {0, 0, -4}), lit / 3) << "in the shadow of the box out of view";
  EXPECT_NEAR(Red(image, {3, 0, 3.5f}), lit, 6) << "where the carried box would shadow";
}

// A lamp with shadows that is not baked (one that moves) has a map of its own: the floor under a
// box below it goes dark; on low quality the lamp's map is dropped.
TEST_F(Shadows, AMovingLampsShadowFallsUnderABoxAndLowQualityDropsIt) {
  LookFrom({0, 14, -8});
  AddMesh(Shapes::Box({40, 0.2f, 40}), Material::Make({1, 1, 1, 1}), {0, -0.1f, 0}, true);
  AddMesh(Shapes::Box({1, 1, 1}), Material::Make({1, 1, 1, 1}), {0, 2, 0});
  GameObject* o = hh::testing::World().CreateObject("Lamp");
  o->transform().localPosition = {0, 4, 0};
  auto* lamp = o->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->range = 10;
  lamp->intensity = 3;
  lamp->shadows = true;
  const Image high = DrawAndCapture();
  EXPECT_LT(Red(high, {0, 0, -0.8f}), 40) << "under the box";
  EXPECT_GT(Red(high, {0, 0, -2.5f}), 120) << "beside it";
  hh::testing::CurrentEngine().render().SetShadowQuality(ShadowQuality::Low);
  const Image low = DrawAndCapture();
  EXPECT_GT(Red(low, {0, 0, -0.8f}), 120);
}

// A baked lamp's light on the static floor is in its vertices; with movingShadows, something that
// moves under it keeps that light off the floor behind it, on high quality only, and takes nothing
// from a point the bake already left in a static shadow; out of the lamp's reach it changes nothing.
TEST_F(Shadows, ABakedLampsMovingShadowDarkensTheBakedFloorBehindWhatMoves) {
  LookFrom({0, 14, -8});
  AddMesh(Shapes::Box({40, 0.2f, 40}), Material::Make({1, 1, 1, 1}), {0, -0.1f, 0}, true);
  // A static wall 2.5 m east, its static shadow baked east of it; the moving box stands west of the lamp.
  AddMesh(Shapes::Box({0.2f, 3, 6}), Material::Make({1, 1, 1, 1}), {2.5f, 1.5f, 0}, true);
  MeshRenderer* box = AddMesh(Shapes::Box({0.8f, 0.8f, 0.8f}), Material::Make({1, 1, 1, 1}), {-1.5f, 1.2f, 0});
  GameObject* o = hh::testing::World().CreateObject("Lamp");
  o->transform().localPosition = {0, 3, 0};
  auto* lamp = o->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->range = 10;
  lamp->intensity = 3;
  lamp->bake = lamp->shadows = true;
  const Vec3 behind{-3, 0, 0}, beside{0, 0, -3}, walled{4, 0, 0};
  const Image plain = DrawAndCapture();
  lamp->movingShadows = true;
  const Image high = DrawAndCapture();
  EXPECT_GT(Red(plain, behind), 120) << "lit by the bake without moving shadows";
  EXPECT_LT(Red(high, behind), Red(plain, behind) / 2) << "in the moving box's shadow";
  EXPECT_NEAR(Red(high, beside), Red(plain, beside), 4) << "beside it";
  // The box moved over the wall's static shadow: that shadow stays as the bake left it.
  box->transform().localPosition = {3.5f, 1.2f, 0};
  const Image overWall = DrawAndCapture();
  EXPECT_NEAR(Red(overWall, walled + Vec3(0.8f, 0, 0)), Red(plain, walled + Vec3(0.8f, 0, 0)), 6);
  box->transform().localPosition = {30, 1.2f, 0};
  const Image away = DrawAndCapture();
  EXPECT_NEAR(Red(away, behind), Red(plain, behind), 4) << "out of the lamp's reach";
  box->transform().localPosition = {-1.5f, 1.2f, 0};
  hh::testing::CurrentEngine().render().SetShadowQuality(ShadowQuality::Low);
  const Image low = DrawAndCapture();
  EXPECT_NEAR(Red(low, behind), Red(plain, behind), 4) << "low quality drops it";
}

}  // namespace
