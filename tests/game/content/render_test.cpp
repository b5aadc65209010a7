// Every level drawn offscreen at the moments a player sees first: the intro, the first moment of
// play, the task up close, the end panel. The frames are kept in the test's data directory
// (shots/), so they can be looked at; the test asserts each one was drawn and is not a flat field.
#include "engine/nav/nav_mesh.h"
#include "engine/platform/data_dir.h"
#include "engine/render/image.h"
#include "engine/render/render_service.h"
#include "engine/ui/ui_service.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/LongButtonClick.h"
#include "tests/game/content/content_fixture.h"

#include <cmath>
#include <filesystem>

namespace {

class ContentRenderTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    std::string error;
    ASSERT_TRUE(hh::RenderService::Get().Start({.mode = hh::RenderMode::Offscreen, .width = 640, .height = 360}, &error))
        << error;
    hh::UiService::Get().Attach();
    dir = hh::DataDir() / "shots";
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    hh::RenderService::Get().Stop();
    ContentTest::TearDown();
  }

  // Runs `seconds` of game time at a coarse frame, so long intros stay quick to draw.
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += kCoarse) rt.Step(kCoarse);
  }
  // Draws the next frame into shots/NAME.png and checks it shows something.
  void Shoot(const std::string& name) {
    const std::string path = (dir / (name + ".png")).string();
    bool ok = false;
    std::string failure;
    hh::RenderService::Get().CaptureNextFrame(path, [&](bool done, const std::string& error) {
      ok = done;
      failure = error;
    });
    rt.Step(kFrame);
    ASSERT_TRUE(ok) << name << ": " << failure;
    std::optional<hh::Image> image = hh::ReadPngFile(path);
    ASSERT_TRUE(image) << path;
    double sum = 0, squares = 0;
    const size_t pixels = image->rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i) {
      const uint8_t* p = &image->rgba[i * 4];
      const double luma = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      sum += luma;
      squares += luma * luma;
    }
    const double mean = sum / pixels, spread = std::sqrt(std::max(0.0, squares / pixels - mean * mean));
    EXPECT_GT(mean, 12.0) << name << " is nearly black";
    EXPECT_GT(spread, 8.0) << name << " is a flat field";
  }

  // Puts the player where the walk from `from` to `at` ends, at least two steps short, facing `at`.
  void LookAt(hh::Vec3 at, hh::Vec3 from) {
    std::vector<hh::Vec3> path = hh::FindNavPath(from, at);
    ASSERT_GE(path.size(), 2u);
    hh::Vec3 stand = path.back(), back = path[path.size() - 2];
    const hh::Vec3 flat{at.x - stand.x, 0, at.z - stand.z};
    if (glm::length(flat) < 2.0f && glm::length(stand - back) > 0.01f)
      stand += glm::normalize(back - stand) * std::min(2.0f - glm::length(flat), glm::length(stand - back));
    hh::Transform& body = Handler().Player->transform();
    body.SetPosition({stand.x, from.y, stand.z});
    body.SetRotation(hh::LookRotation(glm::normalize(hh::Vec3{at.x - stand.x, 0, at.z - stand.z})));
    rt.Step(kFrame, 2);
  }

  static constexpr double kCoarse = 1.0 / 20.0;
  std::filesystem::path dir;
};

TEST_F(ContentRenderTest, EveryLevelShowsItsIntroPlayTaskAndEndPanel) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    if (index > 0) {
      TearDown();
      SetUp();
    }
    const std::string level = "level" + std::to_string(index);
    Enter(index);
    rt.Step(kFrame);
    const double intro = Handler().CinematicLength();
    Advance(intro * 0.45);
    Shoot(level + "_intro");
    Advance(intro * 0.55 + 0.3);
    ASSERT_TRUE(Handler().Player && Handler().Player->ActiveSelf());
    Shoot(level + "_play");
    // The task: the first item of the level, else the finish, seen from two steps away on the side
    // the player comes from.
    const Level& row = Handler().CurrentLevel();
    hh::GameObject* target = row.LevelItems.empty() ? row.SafePlace.Get() : row.LevelItems.front().Get();
    if (target && target->Name() != "Flame") LookAt(target->transform().Position(), row.Playerpos->transform().Position());
    Shoot(level + "_task");
    UIManager::Instance->OnLevelCompletePannelShow();
    rt.Step(kFrame, 20);  // the panel's card pops in on real time
    Shoot(level + "_end");
  }
}

// The car levels' closing pictures: the end camera on arrival, then, on the tyre level, the keeper
// staged in the doorway while the pump is held; on the last level the drive away under way.
TEST_F(ContentRenderTest, TheCarLevelsShowTheirEndCameras) {
  for (int index : {2, 3, 4, 7}) {
    SCOPED_TRACE("level index " + std::to_string(index));
    TearDown();
    SetUp();
    const std::string level = "level" + std::to_string(index);
    Enter(index);
    RunIntro();
    Handler().itemsCount = 1;  // as after the grab
    if (index == 7) Handler().SafePlace->SetActive(true);  // as the car keys show it
    Handler().Player->transform().SetPosition(Handler().SafePlace->transform().Position());
    Advance(1.5);
    Shoot(level + "_endcam");
    if (index == 4) {
      hh::GameObject* hold = rt.Find("HoldButton");
      ASSERT_NE(hold, nullptr);
      hold->GetComponent<LongButtonClick>()->OnPointerDown();
      Advance(3.2);
      Shoot(level + "_staged");
      Advance(1.5);
      Shoot(level + "_staged_late");
    }
    if (index == 7) {
      Advance(5);
      Shoot(level + "_drive");
    }
  }
}

}  // namespace
