/*
 * Looks up the built sprites by name and checks their borders, the pixels of one icon and the
 * refusal of bad names. The sprite directory is static state shared by the whole process, so the
 * fixture points it at the build's output before a test and again after it.
 */
#include "engine/platform/log.h"
#include "engine/render/image.h"
#include "engine/scene/assets.h"
#include "engine/ui/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hh {
namespace {

const std::string kBuilt = std::string(HH_BINARY_DIR) + "/assets/sprites";

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override { Sprite::SetDirectory(kBuilt); }
  void TearDown() override { Sprite::SetDirectory(kBuilt); }
};

TEST_F(SpriteTest, GeneratedSpritesLoadByNameWithTheirBorders) {
  for (const char* name : {"pause", "help", "hand", "flame", "scissors", "camera", "lock", "star", "joystick_knob",
                           "joystick_base", "rounded_panel", "panel", "button", "dot", "disc", "heart", "vignette"}) {
    auto sprite = Sprite::Find(name);
    ASSERT_TRUE(sprite) << name;
    EXPECT_GT(sprite->Size().x, 0) << name;
  }
  EXPECT_EQ(Sprite::Find("button")->Border(), Vec4(34, 34, 34, 34));
  EXPECT_EQ(Sprite::Find("pause")->Border(), Vec4(0, 0, 0, 0));
  EXPECT_EQ(Assets::Resolve<Sprite>("flame"), Sprite::Find("flame"));  // scene files name them
}

TEST_F(SpriteTest, IconsAreWhiteOnTransparentWithSoftEdges) {
  auto image = ReadPngFile(kBuilt + "/pause.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->At(2, 2)[3], 0);  // the corner is clear
  // A point inside one of the bars: the byte at index 0 is a colour channel and the one at index 3
  // is alpha, both full here.
  const uint8_t* bar = image->At(46, 64);
  EXPECT_EQ(bar[0], 255);
  EXPECT_EQ(bar[3], 255);
  int partial = 0;  // the rounded ends are anti-aliased
  // Each comparison adds 1 for a pixel whose alpha is neither 0 nor 255. An icon with hard edges
  // would count 0.
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) partial += image->At(x, y)[3] > 0 && image->At(x, y)[3] < 255;
  EXPECT_GE(partial, 20);
}

TEST_F(SpriteTest, MissingOrUnsafeNamesAreRefusedWithAWarning) {
  // Declared before the lookups so that it is listening when they log their warnings.
  LogCapture log;
  for (const char* name : {"nothing_here", "../sounds/grab", ""}) EXPECT_FALSE(Sprite::Find(name)) << name;
  EXPECT_TRUE(log.ContainsSubstring("Sprite 'nothing_here' not found"));
}

}  // namespace
}  // namespace hh
