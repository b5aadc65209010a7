/*
 * Renders real frames offscreen and checks that ScreenShot saves one to the data directory and
 * gives the camera back its own target. SetUp starts the renderer, points the data directory at an
 * empty folder and puts the component beside a camera. TakeScreenshot asks for the picture and the
 * next frame takes it, so each test steps once before looking at the file and the log.
 */
#include "engine/core/runtime.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_service.h"
#include "game/mechanics/ScreenShot.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Real offscreen frames into a data directory of the test's own.
class ScreenShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A failure here is fatal, so the test body is skipped, though TearDown still runs.
    ASSERT_TRUE(hh::testing::CurrentEngine().render().Start({.mode = hh::RenderMode::Offscreen, .width = 64, .height = 48}, &error))
        << "offscreen rendering is unavailable: " << error;
    // Named after the running test and emptied first, so files from another test or an earlier run
    // cannot pass for this one's.
    dir = std::filesystem::temp_directory_path() /
          (std::string("hh-shot-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    hh::SetDataDir(dir);
    hh::GameObject* o = rt.CreateObject("PhotoCamera");
    camera = o->AddComponent<hh::Camera>();
    // With nothing else to draw, the clear colour fills the picture and gives the pixel checks a
    // known value.
    camera->clearColor = {1, 0, 0, 1};
    shot = o->AddComponent<ScreenShot>();
  }
  void TearDown() override {
    // Rendering stops before its engine is replaced, and the folder is deleted once the data
    // directory no longer points to it.
    hh::testing::CurrentEngine().render().Stop();
    hh::testing::RenewEngine();
    hh::SetDataDir({});
    std::filesystem::remove_all(dir);
  }

  hh::Runtime& rt = hh::testing::World();
  std::filesystem::path dir;
  hh::Camera* camera = nullptr;
  ScreenShot* shot = nullptr;
};

TEST_F(ScreenShotTest, WritesOneFrameOfItsCameraToTheDataDirectoryAndRestoresTheTarget) {
  EXPECT_EQ(ScreenShot::instance.Get(), shot);
  hh::LogCapture log;
  // Unlike the 64 by 48 render size, so the file's dimensions show that the requested size was
  // used.
  shot->TakeScreenshot(32, 16);
  rt.Step();
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Saved CameraScreenShot.png"));
  EXPECT_FALSE(camera->targetTexture);
  auto image = hh::ReadPngFile((dir / "CameraScreenShot.png").string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->height, 16);
  EXPECT_EQ(image->At(5, 5)[0], 255);
  EXPECT_EQ(image->At(5, 5)[1], 0);
  // Drops the first save's message, which would otherwise fail the check after the next frame.
  log.Clear();
  rt.Step();  // disarmed: no second capture
  EXPECT_FALSE(log.ContainsSubstring("CameraScreenShot.png"));
}

TEST_F(ScreenShotTest, AWriteThatFailsLogsAnErrorAndStillRestoresTheTarget) {
  // A directory that is not empty can neither be opened as a file nor be replaced by one, so the
  // save has to fail.
  std::filesystem::create_directories(dir / "CameraScreenShot.png" / "taken");  // the file's place is taken
  hh::LogCapture log;
  shot->TakeScreenshot(32, 16);
  rt.Step();
  EXPECT_TRUE(log.ContainsSubstring("Could not save CameraScreenShot.png"));
  EXPECT_FALSE(log.Contains(hh::LogLevel::Info, "Saved CameraScreenShot.png"));
  EXPECT_FALSE(camera->targetTexture);
  // Still there, so the failed save did not clear the way by deleting what it found.
  EXPECT_TRUE(std::filesystem::exists(dir / "CameraScreenShot.png" / "taken"));
}

}  // namespace
