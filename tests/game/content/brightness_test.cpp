// Night that still reads: every level's play, drawn offscreen without the UI, is bright enough on
// average for its shapes to be made out on a phone. The frames go to the test's data directory
// (brightness/), or to the folder HH_FRAMES_DIR names, to be looked at after the run.
#include "engine/nav/nav_mesh.h"
#include "engine/platform/data_dir.h"
#include "engine/render/image.h"
#include "engine/render/render_service.h"
#include "tests/game/content/content_fixture.h"
#include "tests/support/test_engine.h"

#include <cstdlib>
#include <filesystem>

namespace {

class Brightness : public ContentTest {
 protected:
  static constexpr int kWidth = 480, kHeight = 216;  // a 20:9 phone's shape, small
  static constexpr double kLeast = 0.12;             // mean luma, 0..1

  void SetUp() override {
    ContentTest::SetUp();
    const char* keep = std::getenv("HH_FRAMES_DIR");
    dir = keep && *keep ? std::filesystem::path(keep) : hh::DataDir() / "brightness";
    std::filesystem::create_directories(dir);
  }
  // Drawn from here on: the intro's frames would take long on a software renderer.
  void StartDrawing() {
    std::string error;
    ASSERT_TRUE(hh::testing::CurrentEngine().render().Start({.mode = hh::RenderMode::Offscreen, .width = kWidth, .height = kHeight},
                                               &error))
        << error;
  }
  void TearDown() override {
    if (hh::testing::CurrentEngine().render().Started()) hh::testing::CurrentEngine().render().Stop();
    ContentTest::TearDown();
  }
  // Mean luma of the next frame, the banner's band at the bottom and the timer's at the top left out.
  double Luma(const std::string& name) {
    const std::string path = (dir / (name + ".png")).string();
    bool ok = false;
    hh::testing::CurrentEngine().render().CaptureNextFrame(path, [&](bool done, const std::string&) { ok = done; });
    rt.Step(kFrame);
    EXPECT_TRUE(ok) << name;
    const std::optional<hh::Image> image = hh::ReadPngFile(path);
    if (!image) return 0;
    double sum = 0;
    int n = 0;
    for (int y = image->height / 8; y < image->height * 85 / 100; ++y)
      for (int x = 0; x < image->width; ++x) {
        const uint8_t* p = image->At(x, y);
        sum += (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255;
        ++n;
      }
    return sum / n;
  }
  void Turn(float degrees) {
    hh::Transform& body = Handler().Player->transform();
    body.SetRotation(body.Rotation() * hh::EulerDegrees({0, degrees, 0}));
    rt.Step(kFrame);
  }
  std::filesystem::path dir;
};

// A few seconds into play, as a player looks round from the start and then at the task: the
// mean over those views.
TEST_F(Brightness, EveryLevelsPlayIsBrightEnoughToRead) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    if (index > 0) {
      TearDown();
      SetUp();
    }
    Enter(index);
    RunIntro();
    StartDrawing();
    rt.RunFor(3, 0.25);
    BackAtTheStart();
    const std::string level = "level" + std::to_string(index);
    double sum = 0;
    for (int view = 0; view < 4; ++view) {
      if (view > 0) Turn(90);
      const double luma = Luma(level + "_view" + std::to_string(view));
      sum += luma;
      RecordProperty(level + "_view" + std::to_string(view), std::to_string(luma));
    }
    const double mean = sum / 4;
    std::printf("level %d: mean luma %.3f\n", index + 1, mean);
    EXPECT_GE(mean, kLeast) << "level " << index + 1 << " is too dark to read";
  }
}

}  // namespace
