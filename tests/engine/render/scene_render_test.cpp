/*
 * Draws small scenes and judges them by captured pixels, the frame's draw statistics and counts of
 * after-render calls. A test fills the shared test world with a camera, meshes and lights, then
 * DrawAndCapture hands back an image whose pixels are compared within a tolerance. Several tests
 * change the scene between two captures and expect the later image to show it. Image rows run from
 * the top down. The last test uses a fixture without a renderer, where after-render calls and the
 * screen size must still work.
 */
#include "render_fixture.h"

#include "engine/render/particle_emitter.h"
#include "tests/support/test_engine.h"

using namespace hh;
using hh::testing::PixelNear;
using hh::testing::RenderTest;

namespace {

// Attached to a camera's object, it tells how often that camera's after-render step ran.
class CountsAfterRender : public Component {
 public:
  int calls = 0;
  void OnAfterRender() override { ++calls; }
};

TEST_F(RenderTest, LitBoxShowsWhereTheCameraLooksOnTheClearColour) {
  // The clear colour differs in each channel, so swapped channels would show. The box's near face
  // is at z = 4 and reaches 1 to each side, which leaves the corners of the frame empty.
  AddCamera({0, 0, 0}, {0.1f, 0.2f, 0.3f, 1});
  AddMesh(Shapes::Box({2, 2, 2}), Material::Make({1, 0, 0, 1}), {0, 0, 5});
  // Light along +Z lights the face that looks at the camera, fully.
  AddSun({0, 0, 0});
  auto* env = hh::testing::World().CreateObject("Env")->AddComponent<RenderEnvironment>();
  // Without ambient light, the brightness of the box has to come from the sun.
  env->ambient = {0, 0, 0, 1};
  const Image img = DrawAndCapture();
  ASSERT_EQ(img.width, kWidth);
  // Red, with at most a faint highlight.
  EXPECT_TRUE(PixelNear(img, kWidth / 2, kHeight / 2, {1, 0.1f, 0.1f, 1}, 26));
  EXPECT_TRUE(PixelNear(img, 2, 2, {0.1f, 0.2f, 0.3f, 1}, 2));
  EXPECT_TRUE(PixelNear(img, kWidth - 3, kHeight - 3, {0.1f, 0.2f, 0.3f, 1}, 2));
}

TEST_F(RenderTest, BoxOffToTheRightAppearsOnTheRightOfTheFrame) {
  AddCamera({0, 0, 0});
  auto m = Material::Make({0, 1, 0, 1});
  // Unlit, the box keeps its full green without a light in the scene, so a threshold of 200 finds
  // its pixels.
  m->lit = false;
  // The box spans x 1.5 to 2.5 and y 0.5 to 1.5, so the whole of it lies right of and above the
  // view's axis.
  AddMesh(Shapes::Box({1, 1, 1}), m, {2, 1, 6});
  const Image img = DrawAndCapture();
  int rightTop = 0, leftBottom = 0;
  // leftBottom collects green pixels anywhere outside the upper right quarter, not just in the
  // lower left. Row 0 is the top, so a mirrored or upside-down picture would put pixels there.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (img.At(x, y)[1] > 200) (x > kWidth / 2 && y < kHeight / 2 ? rightTop : leftBottom)++;
  EXPECT_GT(rightTop, 50);
  EXPECT_EQ(leftBottom, 0);
}

// Each shape, lit from behind the camera, shows its bright outer side: wrong winding would show
// the inside, facing away from the light.
TEST_F(RenderTest, EveryShapeShowsItsLitOutsideFacingTheCamera) {
  const std::pair<const char*, std::shared_ptr<Mesh>> shapes[] = {
      {"box", Shapes::Box()},          {"sphere", Shapes::Sphere()},   {"cylinder", Shapes::Cylinder(0.5f, 1)},
      {"capsule", Shapes::Capsule()},  {"cone", Shapes::Cone(0.6f, 1)}};
  AddCamera({0, 0, -3});
  AddSun({0, 0, 0});
  auto* env = hh::testing::World().CreateObject("Env")->AddComponent<RenderEnvironment>();
  env->ambient = {0, 0, 0, 1};
  for (const auto& [name, mesh] : shapes) {
    MeshRenderer* r = AddMesh(mesh, Material::Make({1, 1, 1, 1}), {0, 0, 0});
    const Image img = DrawAndCapture();
    EXPECT_GT(img.At(kWidth / 2, kHeight / 2)[0], 200) << name;
    // The shape has to be gone before the next one is added at the same place, or one could hide
    // the other; the step runs the world once after Destroy.
    Destroy(&r->gameObject());
    hh::testing::World().Step();
  }
  // The plane is kept out of the list because it needs turning: -90 degrees about X carries its
  // upper side from +Y to -Z, where the camera is.
  GameObject* plane = &AddMesh(Shapes::Plane({4, 4}), Material::Make({1, 1, 1, 1}), {0, 0, 0})->gameObject();
  plane->transform().SetLocalEulerAngles({-90, 0, 0});  // stand it up, facing the camera
  EXPECT_GT(DrawAndCapture().At(kWidth / 2, kHeight / 2)[0], 200) << "plane";
}

TEST_F(RenderTest, LinearFogHidesWhatLiesPastItsEnd) {
  // With black behind the box, a fog colour read at the centre must come from the fogged box.
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  auto m = Material::Make({1, 1, 1, 1});
  m->lit = false;
  AddMesh(Shapes::Box({4, 4, 1}), m, {0, 0, 30});
  auto* env = hh::testing::World().CreateObject("Env")->AddComponent<RenderEnvironment>();
  env->fog = FogMode::Linear;
  env->fogColor = {0.2f, 0.3f, 0.4f, 1};
  env->fogStart = 5;
  env->fogEnd = 20;
  EXPECT_TRUE(PixelNear(DrawAndCapture(), kWidth / 2, kHeight / 2, {0.2f, 0.3f, 0.4f, 1}, 2));
  // The near face at z = 29.5 is now (29.5 - 5) / (400 - 5), about 6 percent, into the fog, so the
  // white box stays bright.
  env->fogEnd = 400;
  EXPECT_GT(DrawAndCapture().At(kWidth / 2, kHeight / 2)[0], 200);
}

TEST_F(RenderTest, SpotLightLightsOnlyInsideItsCone) {
  AddCamera({0, 0, 0});
  AddMesh(Shapes::Box({20, 20, 1}), Material::Make({1, 1, 1, 1}), {0, 0, 8});
  auto* env = hh::testing::World().CreateObject("Env")->AddComponent<RenderEnvironment>();
  env->ambient = {0, 0, 0, 1};
  // Neither moved nor turned, the light sits at the origin and points along +Z as the camera does,
  // so its cone lands in the middle of the frame.
  auto* flashlight = hh::testing::World().CreateObject("Flashlight")->AddComponent<Light>();
  flashlight->type = LightType::Spot;
  flashlight->range = 30;
  flashlight->spotAngle = 20;
  flashlight->intensity = 4;
  const Image img = DrawAndCapture();
  EXPECT_GT(img.At(kWidth / 2, kHeight / 2)[0], 100);
  EXPECT_LT(img.At(5, 5)[0], 5);
}

TEST_F(RenderTest, ActivatingAnotherCameraObjectSwitchesTheView) {
  Camera* a = AddCamera({0, 0, 0}, {1, 0, 0, 1});
  Camera* b = AddCamera({0, 0, 0}, {0, 0, 1, 1});
  // There are no meshes, so the pixel read is the clear colour of whichever camera drew.
  b->gameObject().SetActive(false);
  EXPECT_TRUE(PixelNear(DrawAndCapture(), 10, 10, {1, 0, 0, 1}, 1));
  a->gameObject().SetActive(false);
  b->gameObject().SetActive(true);
  EXPECT_TRUE(PixelNear(DrawAndCapture(), 10, 10, {0, 0, 1, 1}, 1));
}

TEST_F(RenderTest, HigherDepthCameraDrawsOverLowerAndAfterRenderRunsPerCamera) {
  Camera* back = AddCamera({0, 0, 0}, {1, 0, 0, 1});
  Camera* front = AddCamera({0, 0, 0}, {0, 1, 0, 1});
  // Both cameras fill the frame with their clear colour, so the pixel tells which one was drawn
  // last.
  front->depth = 1;
  back->depth = 0;
  auto* counter = front->gameObject().AddComponent<CountsAfterRender>();
  EXPECT_TRUE(PixelNear(DrawAndCapture(), 10, 10, {0, 1, 0, 1}, 1));
  // Two cameras drew in this frame, but the counter sits on front's object and counts front alone:
  // 1, not 2.
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(RenderTest, InstanceColourChangesOneObjectAndLeavesTheSharedMaterial) {
  AddCamera({0, 0, 0});
  auto shared = Material::Make({1, 1, 1, 1});
  shared->lit = false;
  MeshRenderer* left = AddMesh(Shapes::Box(), shared, {-1, 0, 4}, true);
  AddMesh(Shapes::Box(), shared, {1, 0, 4}, true);
  // The blue must reach neither the shared material nor the right box, although both boxes are
  // static and began with the same material.
  left->MaterialInstance().color = {0, 0, 1, 1};
  const Image img = DrawAndCapture();
  EXPECT_EQ(shared->color, (Color{1, 1, 1, 1}));
  const int y = kHeight / 2;
  EXPECT_TRUE(PixelNear(img, kWidth / 2 - 32, y, {0, 0, 1, 1}, 2));
  EXPECT_TRUE(PixelNear(img, kWidth / 2 + 32, y, {1, 1, 1, 1}, 2));
}

TEST_F(RenderTest, ThreeHundredStaticBoxesInTwoColoursUnderTheSunTakeOneDrawPerBlockOfCells) {
  AddCamera({0, 5, -20});
  AddSun({45, 30, 0});
  auto grey = Material::Make({0.6f, 0.6f, 0.7f, 1});
  auto red = Material::Make({0.8f, 0.1f, 0.1f, 1});
  auto box = Shapes::Box();
  // Rows of 20 along x, 15 rows along z. Box 47, for example, is in column 7 of row 2, at (-4.5,
  // 0, 3), and is red because 47 is odd.
  for (int i = 0; i < 300; ++i) AddMesh(box, i % 2 ? red : grey, {(i % 20) * 1.5f - 15, 0, (i / 20) * 1.5f}, true);
  hh::testing::World().Step();
  // x from -15 to 13.5 and z from 0 to 21: 4 by 3 cells of 8 m, which fall into two blocks of 4 by 4
  // cells (x below 0 and above); no lamp tells the cells apart and the colours go into the vertices.
  static_assert(RenderService::kStaticCellSize == 8);
  EXPECT_EQ(hh::testing::CurrentEngine().render().StaticBatchCount(), 2);
  EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 2);
  // A box has 12 triangles, so this total shows that merging neither lost a box nor drew one
  // twice.
  EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().triangles, 300 * 12);
}

// The static geometry's depth goes first: a static box behind a static wall stays hidden, one in
// front of it and a moving one show in their colours, so the pre-pass and the colour draws agree on
// every pixel's depth.
TEST_F(RenderTest, StaticDepthGoesFirstAndTheColourDrawsStillCoverExactlyTheirPixels) {
  // All inside one block of cells (x from 0 to 32, z from 0 to 32).
  AddCamera({4, 0, 0}, {0, 0, 0, 1});
  // Each call makes a separate material; the static ones can still share a draw because they
  // differ in colour alone.
  auto flat = [](Color c) {
    auto m = Material::Make(c);
    m->lit = false;
    return m;
  };
  AddMesh(Shapes::Box({6, 6, 0.2f}), flat({1, 1, 1, 1}), {4, 0, 8}, true);
  // This box reaches 1 to the side at z = 10, well inside the 3 that the wall covers at z = 8, so
  // no edge of it may peek out.
  AddMesh(Shapes::Box({2, 2, 2}), flat({1, 0, 0, 1}), {4, 0, 11}, true);  // hidden
  AddMesh(Shapes::Box({1, 1, 1}), flat({0, 0, 1, 1}), {3, 0, 5}, true);   // in front
  AddMesh(Shapes::Box({1, 1, 1}), flat({0, 1, 0, 1}), {5, 0, 5}, false);  // moving
  const Image img = DrawAndCapture();
  const auto& stats = hh::testing::CurrentEngine().render().LastFrameStats();
  EXPECT_EQ(stats.depthDraws, 1);  // one look, one cell: one batch
  // One draw for the merged static boxes and one for the moving box.
  EXPECT_EQ(stats.drawCalls, 2);
  int red = 0;
  // Green below 50 tells the red box from the white wall, which is high in red and green alike.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) red += img.At(x, y)[0] > 200 && img.At(x, y)[1] < 50;
  EXPECT_EQ(red, 0);
  const int y = kHeight / 2;
  // A quarter of the height above the middle lies clear of the two small boxes but still on the
  // wall.
  EXPECT_TRUE(PixelNear(img, kWidth / 2, y - kHeight / 4, {1, 1, 1, 1}, 2));
  int blue = 0, green = 0;
  for (int x = 0; x < kWidth; ++x) {
    blue += img.At(x, y)[2] > 200 && img.At(x, y)[0] < 50;
    green += img.At(x, y)[1] > 200 && img.At(x, y)[0] < 50;
  }
  EXPECT_GT(blue, 4);
  EXPECT_GT(green, 4);
}

TEST_F(RenderTest, ParticlesEmitOverGameTimeDieAfterTheirLifeAndDrawLight) {
  AddCamera({0, 0, -3});
  auto* e = hh::testing::World().CreateObject("Fire")->AddComponent<ParticleEmitter>();
  e->ApplyPreset(ParticlePreset::Fire);
  // Set after the preset, so that the preset cannot overwrite them. A quarter second at 60 a
  // second gives 15 particles, none of which has yet reached its life of 0.5 s.
  e->rate = 60;
  e->lifetime = 0.5f;
  hh::testing::World().RunFor(0.25);
  EXPECT_NEAR(static_cast<int>(e->Particles().size()), 15, 3);
  const Image img = DrawAndCapture();
  int lit = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) lit += img.At(x, y)[0] > 60;
  EXPECT_GT(lit, 20);
  e->emitting = false;
  // One second is twice the lifetime, so even a particle born just before emission stopped is
  // gone.
  hh::testing::World().RunFor(1.0);
  EXPECT_TRUE(e->Particles().empty());
}

// Frames left undrawn keep their after-render steps; a capture asked for then is drawn all the same,
// and drawing on again draws every frame.
TEST_F(RenderTest, UndrawnFramesRunAfterRenderAndACapturePendingStillDraws) {
  Camera* cam = AddCamera({0, 0, 0}, {1, 0, 0, 1});
  auto* counter = cam->gameObject().AddComponent<CountsAfterRender>();
  RenderService& render = hh::testing::CurrentEngine().render();
  render.SetDrawing(false);
  hh::testing::World().Step(1.0 / 60, 3);
  EXPECT_EQ(counter->calls, 3);
  EXPECT_TRUE(PixelNear(DrawAndCapture(), 10, 10, {1, 0, 0, 1}, 1));
  // A new colour shows that the next capture comes from a newly drawn frame and not from the red
  // one.
  cam->clearColor = {0, 0, 1, 1};
  render.SetDrawing(true);
  EXPECT_TRUE(PixelNear(DrawAndCapture(), 10, 10, {0, 0, 1, 1}, 1));
  // Three undrawn steps, then one frame for each of the two captures: 3 + 1 + 1.
  EXPECT_EQ(counter->calls, 5);
}

class HeadlessRender : public RenderTest {
  RenderMode Mode() const override { return RenderMode::None; }
};

TEST_F(HeadlessRender, DrawsNothingYetCamerasRunAfterRenderAndCaptureFailsWithAReason) {
  EXPECT_EQ(hh::testing::CurrentEngine().render().GetRenderer(), nullptr);
  EXPECT_EQ(Renderer::Active(), nullptr);
  Camera* cam = AddCamera({0, 0, 0});
  auto* counter = cam->gameObject().AddComponent<CountsAfterRender>();
  AddMesh(Shapes::Box(), Material::Make({1, 1, 1, 1}), {0, 0, 5});
  // Both values start as the opposite of what is expected, so the checks also fail if the callback
  // is not called.
  std::string why = "unset";
  bool ok = true;
  hh::testing::CurrentEngine().render().CaptureNextFrame(TempPath("never.png"), [&](bool done, const std::string& e) {
    ok = done;
    why = e;
  });
  hh::testing::World().Step(1.0 / 60, 3);
  EXPECT_EQ(counter->calls, 3);
  EXPECT_FALSE(ok);
  EXPECT_NE(why.find("rendering is off"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(TempPath("never.png")));
  // Code that lays things out by the screen size still gets the fixture's size without a renderer.
  EXPECT_EQ(hh::testing::CurrentEngine().render().ScreenSize(), Vec2(kWidth, kHeight));
}

}  // namespace
