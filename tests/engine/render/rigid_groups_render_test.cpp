// Moving parts that keep their place on their parent drawn as one mesh per look: one draw, each
// part in its own colour and where its parent puts it, parts on still children of the parent too;
// a part that moves on its parent, or has a material of its own, is drawn alone where it is.
#include "render_fixture.h"

#include "tests/support/test_engine.h"

using namespace hh;
using hh::testing::PixelNear;
using hh::testing::RenderTest;

namespace {

class RigidGroupsTest : public RenderTest {
 protected:
  // Three unlit boxes 1 m apart in a row on one moving parent, 4 m in front of the camera.
  void SetUp() override {
    RenderTest::SetUp();
    camera_ = AddCamera({0, 0, -4});
    parent_ = hh::testing::World().CreateObject("Cart");
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) {
      auto look = Material::Make(colours[i]);
      look->lit = false;
      parts_[i] = AddMesh(Shapes::Box({0.6f, 0.6f, 0.6f}), look, {static_cast<float>(i - 1), 0, 0});
      parts_[i]->transform().SetParent(&parent_->transform(), false);
    }
  }
  // Where a point of the world shows on the screen, in pixels.
  std::pair<int, int> OnScreen(Vec3 p) const {
    const Vec4 clip = camera_->Projection(camera_->Aspect()) * camera_->View() * Vec4(p, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }
  bool Shows(const Image& img, Vec3 at, Color colour) const {
    const auto [x, y] = OnScreen(at);
    return PixelNear(img, x, y, colour, 2);
  }
  Camera* camera_ = nullptr;
  GameObject* parent_ = nullptr;
  MeshRenderer* parts_[3] = {};
};

TEST_F(RigidGroupsTest, PartsOfOneLookOnAMovingParentTakeOneDrawAndFollowIt) {
  for (float shift : {0.0f, 0.5f}) {
    parent_->transform().localPosition = {0, shift, 0};
    const Image img = DrawAndCapture();
    EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 1) << shift;
    // Red left, green in the middle, blue right, all at the parent's height.
    EXPECT_TRUE(Shows(img, {-1, shift, 0}, {1, 0, 0, 1})) << shift;
    EXPECT_TRUE(Shows(img, {0, shift, 0}, {0, 1, 0, 1})) << shift;
    EXPECT_TRUE(Shows(img, {1, shift, 0}, {0, 0, 1, 1})) << shift;
  }
}

TEST_F(RigidGroupsTest, APartThatMovesOnItsParentOrHasItsOwnMaterialIsDrawnAloneWhereItIs) {
  DrawAndCapture();
  ASSERT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 1);
  // The green part rises above the row: drawn alone from now on, the other two still together.
  parts_[1]->transform().localPosition = {0, 1, 0};
  Image img = DrawAndCapture();
  EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 2);
  EXPECT_TRUE(Shows(img, {0, 1, 0}, {0, 1, 0, 1}));
  EXPECT_TRUE(Shows(img, {0, 0, 0}, {0, 0, 0, 1}));
  EXPECT_TRUE(Shows(img, {1, 0, 0}, {0, 0, 1, 1}));
  // The red one's own colour changes: it leaves the group too, and shows its new colour.
  parts_[0]->MaterialInstance().color = {1, 1, 0, 1};
  img = DrawAndCapture();
  EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 3);
  EXPECT_TRUE(Shows(img, {-1, 0, 0}, {1, 1, 0, 1}));
  EXPECT_TRUE(Shows(img, {1, 0, 0}, {0, 0, 1, 1}));
}

TEST_F(RigidGroupsTest, PartsOnAStillChildOfTheParentShareItsDrawAndFollowTheChildOnceItTurns) {
  GameObject* wheel = hh::testing::World().CreateObject("Wheel");
  wheel->transform().SetParent(&parent_->transform(), false);
  wheel->transform().localPosition = {0, -1, 0};
  auto look = Material::Make({1, 1, 0, 1});
  look->lit = false;
  MeshRenderer* hub = AddMesh(Shapes::Box({0.6f, 0.6f, 0.6f}), look, {1, 0, 0});
  hub->transform().SetParent(&wheel->transform(), false);
  Image img = DrawAndCapture();
  EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 1);
  EXPECT_TRUE(Shows(img, {1, -1, 0}, {1, 1, 0, 1}));
  // The wheel turns half round: its part goes with it, merged under the wheel (alone there).
  wheel->transform().SetLocalEulerAngles({0, 0, 180});
  img = DrawAndCapture();
  EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 2);
  EXPECT_TRUE(Shows(img, {-1, -1, 0}, {1, 1, 0, 1}));
  EXPECT_TRUE(Shows(img, {1, -1, 0}, {0, 0, 0, 1}));
  EXPECT_TRUE(Shows(img, {1, 0, 0}, {0, 0, 1, 1}));
  // The cart moves: the wheel and its part with it.
  parent_->transform().localPosition = {0, 0.5f, 0};
  img = DrawAndCapture();
  EXPECT_TRUE(Shows(img, {-1, -0.5f, 0}, {1, 1, 0, 1}));
  EXPECT_TRUE(Shows(img, {0, 0.5f, 0}, {0, 1, 0, 1}));
}

TEST_F(RigidGroupsTest, ASharedMaterialsNewColourShowsAtOnce) {
  DrawAndCapture();
  parts_[1]->sharedMaterial->color = {1, 0, 1, 1};
  const Image img = DrawAndCapture();
  EXPECT_EQ(hh::testing::CurrentEngine().render().LastFrameStats().drawCalls, 1);
  EXPECT_TRUE(Shows(img, {0, 0, 0}, {1, 0, 1, 1}));
  EXPECT_TRUE(Shows(img, {-1, 0, 0}, {1, 0, 0, 1}));
}

}  // namespace
