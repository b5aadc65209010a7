// A window whose size changes while it draws: the next frame fills the new size with real pixels,
// the camera keeps a square square, and the UI is laid out and hit again at the new edges. The size
// change comes as the window system sends it (SDL's size-changed event read by the platform).
#include "engine/render/mesh.h"
#include "engine/ui/ui.h"
#include "tests/engine/render/render_fixture.h"

#include <SDL2/SDL.h>

namespace hh::testing {
namespace {

constexpr Color kClear{0, 0, 1, 1};
constexpr Color kCorner{0, 1, 0, 1};

class ScreenResizeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    AddCamera({0, 0, 0}, kClear);
    auto red = Material::Make({1, 0, 0, 1});
    red->lit = false;
    AddMesh(Shapes::Box({1, 1, 1}), red, {0, 0, 5});
    // A canvas of the first screen's height in reference units, and a 20-unit tapped square in its
    // top right corner.
    GameObject* canvas = World().CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    GameObject* corner = World().CreateObject("Corner", canvas);
    auto* rect = corner->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->sizeDelta = {20, 20};
    corner->AddComponent<UiImage>()->color = kCorner;
    corner->AddComponent<Button>()->onClick.AddListener([this] { ++taps; });
  }

  // The window system's answer to a new size, read as the app's loop reads it.
  static void ResizeWindow(int width, int height) {
    SDL_SetWindowSize(CurrentEngine().render().GetWindow()->Handle(), width, height);
    SDL_Event event;
    while (SDL_PollEvent(&event)) CurrentEngine().platform().OnWindowEvent(event);
  }

  void Tap(Vec2 pixel) {
    CurrentEngine().input().InjectPointer(1, PointerPhase::Down, pixel);
    World().Step();
    CurrentEngine().input().InjectPointer(1, PointerPhase::Up, pixel);
    World().Step();
  }

  // The red square's bounding box in pixels: its width over its height.
  static float RedShape(const Image& img) {
    int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = img.At(x, y);
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
      }
    return x1 < x0 ? 0 : static_cast<float>(x1 - x0 + 1) / static_cast<float>(y1 - y0 + 1);
  }

  int taps = 0;
};

TEST_F(ScreenResizeTest, TheNextFrameFillsTheNewSizeAndTheUiFollowsItsEdges) {
  struct Case {
    int width, height;
  };
  // Wider, then turned upright, then back to where it began.
  for (const Case c : {Case{240, 90}, Case{100, 150}, Case{kWidth, kHeight}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ResizeWindow(c.width, c.height);
    const Image img = DrawAndCapture();
    ASSERT_EQ(img.width, c.width);
    ASSERT_EQ(img.height, c.height);
    EXPECT_EQ(CurrentEngine().render().ScreenSize(), Vec2(c.width, c.height));
    // Drawn to the last pixel: the far corner is the camera's clear colour.
    EXPECT_TRUE(PixelNear(img, c.width - 1, c.height - 1, kClear, 2));
    EXPECT_TRUE(PixelNear(img, 0, c.height - 1, kClear, 2));
    EXPECT_NEAR(RedShape(img), 1.0f, 0.15f) << "the camera's aspect is the new screen's";
    // The corner square, scaled by the new height, in the new top right corner.
    const float side = 20.0f * static_cast<float>(c.height) / kHeight;
    EXPECT_TRUE(PixelNear(img, c.width - 2, 1, kCorner, 2));
    EXPECT_TRUE(PixelNear(img, c.width - static_cast<int>(side) + 2, static_cast<int>(side) - 2, kCorner, 2));
    EXPECT_TRUE(PixelNear(img, c.width - static_cast<int>(side) - 3, 1, kClear, 2));
    const int before = taps;
    Tap({c.width - side / 2, side / 2});
    EXPECT_EQ(taps, before + 1) << "the square is hit where it is drawn";
  }
}

}  // namespace
}  // namespace hh::testing
