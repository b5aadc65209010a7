/*
 * Checks the ad simulation's settings, which are loaded from JSON text and looked up by unit or
 * placement, and the screen rectangles worked out for test banners. The settings are shared by the
 * whole process.
 */
#include "sdk/ads/ad_sim.h"
#include "sdk/ads/test_ads.h"

#include <gtest/gtest.h>

namespace {

// Unit u1 names only fill, so its latency is the default's 2; the unlisted unit takes video 8 from
// there too. Restore then brings back the built-in latency of 1.
TEST(AdSim, EntriesTakeTheirMissingKeysFromTheDefault) {
  std::string error;
  ASSERT_TRUE(sdk::AdSim::LoadText(R"({"default":{"latency":2,"video":8},"units":{"u1":{"fill":false}},)"
                                   R"("placements":{"rewardedVideo":{"video":3,"failShow":true}}})",
                                   error))
      << error;
  EXPECT_FALSE(sdk::AdSim::ForUnit("u1").fill);
  EXPECT_DOUBLE_EQ(sdk::AdSim::ForUnit("u1").latency, 2);
  EXPECT_DOUBLE_EQ(sdk::AdSim::ForUnit("other").video, 8);
  EXPECT_TRUE(sdk::AdSim::ForPlacement("rewardedVideo").failShow);
  EXPECT_DOUBLE_EQ(sdk::AdSim::ForPlacement("rewardedVideo").latency, 2);
  sdk::AdSim::Restore();
  EXPECT_DOUBLE_EQ(sdk::AdSim::ForUnit("u1").latency, 1.0);
}

TEST(AdSim, FaultyTextIsRefusedWithItsReasonAndKeepsTheSettings) {
  // In order: a root that is no object, broken syntax, an unknown top-level key, a wrong type, a
  // negative latency and an unknown setting.
  const char* faulty[] = {"[]", "{nope", R"({"defaults":{}})", R"({"units":{"u":{"fill":"yes"}}})",
                          R"({"default":{"latency":-1}})", R"({"placements":{"p":{"speed":2}}})"};
  for (const char* text : faulty) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(sdk::AdSim::LoadText(text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_DOUBLE_EQ(sdk::AdSim::Settings().defaults.latency, 1.0);
  }
}

TEST(TestAds, BannersStandAtTheirAnchorsWithTheirSize) {
  sdk::TestAds::SetScreenSize(640, 360);
  // Rectangles are fractions of the screen, measured from the top left: 320 of 640 is 0.5 wide, so
  // centring leaves 0.25 on each side.
  EXPECT_EQ(sdk::TestAds::BannerRect(sdk::Anchor::BottomCenter, 320, 50), (sdk::ScreenRect{0.25f, 1 - 50 / 360.0f, 0.5f, 50 / 360.0f}));
  EXPECT_EQ(sdk::TestAds::BannerRect(sdk::Anchor::TopLeft, 320, 50), (sdk::ScreenRect{0, 0, 0.5f, 50 / 360.0f}));
  EXPECT_EQ(sdk::TestAds::BannerRect(sdk::Anchor::TopRight, 300, 250).x, 1 - 300 / 640.0f);
}

}  // namespace
