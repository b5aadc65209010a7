// Static geometry drawn in cells of the ground plane: each cell lit by the lamps that reach it,
// drawn as the whole mesh would be.
#include "render_fixture.h"
#include "tests/support/test_engine.h"

using namespace hh;
using hh::testing::RenderTest;

namespace {

class LampCells : public RenderTest {
 protected:
  // A wide white floor seen from straight above, lit by lamps alone.
  MeshRenderer* SetUpFloor(bool isStatic) {
    camera_ = AddCamera({0, 45, 0});
    camera_->transform().SetLocalEulerAngles({90, 0, 0});
    auto* env = hh::testing::World().CreateObject("Env")->AddComponent<RenderEnvironment>();
    env->ambient = {0, 0, 0, 1};
    return AddMesh(Shapes::Box({48, 0.2f, 48}), Material::Make({1, 1, 1, 1}), {0, 0, 0}, isStatic);
  }
  static void AddLamp(Vec3 at, float range) {
    GameObject* o = hh::testing::World().CreateObject("Lamp");
    o->transform().localPosition = at;
    auto* l = o->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = range;
    l->intensity = 2;
  }
  // Where a point of the world shows on the screen, in pixels.
  std::pair<int, int> OnScreen(Vec3 p) const {
    const Vec4 clip = camera_->Projection(camera_->Aspect()) * camera_->View() * Vec4(p, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }
  Camera* camera_ = nullptr;
};

// Twelve lamps: more than one draw takes, so a floor drawn whole would leave four of them out.
TEST_F(LampCells, EveryLampOverAWideStaticFloorLightsItsOwnPatch) {
  SetUpFloor(true);
  std::vector<Vec3> lamps;
  for (float x : {-18.0f, -6.0f, 6.0f, 18.0f})
    for (float z : {-12.0f, 0.0f, 12.0f}) lamps.push_back({x, 1, z});
  for (const Vec3& at : lamps) AddLamp(at, 4);
  const Image img = DrawAndCapture();
  for (const Vec3& at : lamps) {
    const auto [x, y] = OnScreen({at.x, 0.1f, at.z});
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << at.x << ", " << at.z;
    EXPECT_GT(img.At(x, y)[0], 120) << "lamp at " << at.x << ", " << at.z;
    // Half way to the next lamp, out of reach of all of them.
    const auto [dx, dy] = OnScreen({at.x + 6, 0.1f, at.z + 6});
    if (dx < kWidth && dy >= 0) {
      EXPECT_LT(img.At(dx, dy)[0], 4) << "between lamps at " << at.x << ", " << at.z;
    }
  }
  EXPECT_GT(hh::testing::CurrentEngine().render().StaticBatchCount(), 12);
}

TEST_F(LampCells, AFloorCutIntoCellsLooksLikeTheWholeFloor) {
  MeshRenderer* floor = SetUpFloor(false);
  AddSun({50, 30, 0}, {0.3f, 0.3f, 0.5f, 1});
  // Some lamps straddle cell lines, one reaches over many cells.
  for (const Vec3& at : {Vec3{0, 1, 0}, Vec3{-6, 2, 5}, Vec3{13, 1, -7}, Vec3{-17, 1, -15}, Vec3{8, 3, 14}})
    AddLamp(at, 7);
  AddLamp({-4, 6, -4}, 20);
  const Image whole = DrawAndCapture();
  floor->isStatic = true;
  hh::testing::CurrentEngine().render().InvalidateStaticBatches();
  const Image cut = DrawAndCapture();
  // 6 by 6 cells, neighbours that the same lamps reach drawn as one.
  ASSERT_GT(hh::testing::CurrentEngine().render().StaticBatchCount(), 6);
  ASSERT_LT(hh::testing::CurrentEngine().render().StaticBatchCount(), 36);
  int worst = 0, lit = 0;
  for (size_t i = 0; i < whole.rgba.size(); ++i) {
    worst = std::max(worst, std::abs(whole.rgba[i] - cut.rgba[i]));
    lit += whole.rgba[i] > 40;
  }
  EXPECT_LE(worst, 1);
  EXPECT_GT(lit, static_cast<int>(whole.rgba.size() / 4));  // the lamps show at all
}

}  // namespace
