#include "engine/platform/asset_dir.h"

#include "tests/engine/platform/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Layouts the game is found in: an installed prefix, a build tree, and one with nothing.
TEST(AssetDir, FoundFromTheExecutableInAnInstalledPrefixOrABuildTree) {
  TempDir tmp;
  const auto root = tmp.Path();
  std::filesystem::create_directories(root / "usr" / "share" / "hushhouse" / "scenes");
  std::filesystem::create_directories(root / "build" / "ci" / "assets" / "scenes");
  std::filesystem::create_directories(root / "bare" / "bin");
  std::filesystem::create_directories(root / "partial" / "assets");  // no scenes/: not an asset folder
  struct Case {
    std::filesystem::path executable, expected;
  };
  for (const Case& c : std::vector<Case>{
           {root / "usr" / "bin" / "hushhouse", root / "usr" / "share" / "hushhouse"},
           {root / "build" / "ci" / "app" / "hushhouse" / "hushhouse", root / "build" / "ci" / "assets"},
           {root / "build" / "ci" / "tests" / "engine" / "ui" / "test_engine_ui", root / "build" / "ci" / "assets"},
           {root / "partial" / "bin" / "hushhouse", {}}}) {
    const auto found = hh::FindAssetDir(c.executable);
    // Above the temporary folder lies the real machine; the rule must stop at the first fit below it.
    if (c.expected.empty())
      EXPECT_TRUE(found.empty() || found.string().rfind(root.string(), 0) != 0) << found;
    else
      EXPECT_EQ(found, c.expected) << c.executable;
  }
}

// The build's own test binaries find the build's assets the same way the game does.
TEST(AssetDir, ThisTestFindsTheBuildsAssets) {
  EXPECT_EQ(hh::AssetDir(), std::filesystem::path(HH_BINARY_DIR) / "assets");
  EXPECT_TRUE(std::filesystem::exists(hh::AssetDir() / "fonts" / "DejaVuSans.ttf"));
}

}  // namespace
