// The play screen's controls at three screen shapes (a tall phone, a small phone, a 4:3 tablet) and
// each control size: inside the safe margin, at least 48 dp, clear of the standard banner, of one
// another and of what play shows beside them (timer, camera icon, photo card, the photo hint).
#include "tests/game/content/content_fixture.h"

#include "engine/input/input.h"
#include "engine/ui/ui_service.h"
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/PlayerComfort.h"
#include "sdk/ads/test_ads.h"
#include "tests/support/test_engine.h"

#include <string>
#include <vector>

namespace {

struct Shape {
  const char* name;
  hh::Vec2 pixels;
};

struct Placed {
  std::string name;
  hh::Rect rect;
};

bool Overlap(const hh::Rect& a, const hh::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class PhoneLayout : public ContentTest {
 protected:
  void TearDown() override {
    ComfortSettings::Current() = ComfortSettings();
    hh::testing::World().input().SetScreenSize({1280, 720});
    ContentTest::TearDown();
  }
  // Shows `path` and every parent up to the canvas, at full scale except for what the settings set.
  hh::Rect Show(const std::string& path) {
    hh::GameObject* o = rt.CurrentScene().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    for (hh::Transform* t = &o->transform(); t; t = t->Parent()) t->gameObject().SetActive(true);
    std::optional<hh::Rect> r = hh::testing::CurrentEngine().ui().ScreenRect(*o);
    EXPECT_TRUE(r) << path;
    return r.value_or(hh::Rect{});
  }
};

TEST_F(PhoneLayout, ControlsKeepTheSafeMarginAndClearTheBannerAndEachOtherAtEverySize) {
  const std::vector<Shape> shapes = {{"tall phone", {2400, 1080}}, {"small phone", {1600, 720}},
                                     {"tablet", {2048, 1536}}};
  const std::vector<std::string> buttons = {"GrabButton", "FireButton", "RopeCutButton", "PhotoButton", "DoorButton",
                                            "PauseButton", "HelpButton"};
  const std::vector<std::string> beside = {"Canvas/Timer", "Canvas/CamImage", "Canvas/PhotoImage", "Canvas/LastScene"};
  for (const Shape& shape : shapes) {
    for (ControlSize size : {ControlSize::Small, ControlSize::Medium, ControlSize::Large}) {
      SCOPED_TRACE(std::string(shape.name) + " at control size " + std::to_string(static_cast<int>(size)));
      hh::testing::World().input().SetScreenSize(shape.pixels);
      const float unit = shape.pixels.y / 1080;  // pixels per reference unit
      const float density = shape.pixels.y / 360;
      sdk::TestAds::SetScreenSize(shape.pixels.x / density, 360);
      const sdk::ScreenRect b = sdk::TestAds::BannerRect(sdk::Anchor::BottomCenter, 320, 50);
      const hh::Rect banner{b.x * shape.pixels.x, b.y * shape.pixels.y, b.width * shape.pixels.x,
                            b.height * shape.pixels.y};
      ComfortSettings::Current().controlSize = size;
      Enter(1);
      PlayerComfort::ApplyToScene(hh::testing::World());

      std::vector<Placed> controls;
      for (const std::string& name : buttons) controls.push_back({name, Show("Canvas/PlayerControlsUI/" + name)});
      controls.push_back({"stick", Show("Canvas/PlayerControlsUI/MoveArea/Base")});
      const Placed hold{"hold", Show("Canvas/LvlFineshPanel/HoldButton")};
      const float margin = PlayerComfort::kSafeMargin * unit - 0.5f;
      std::vector<Placed> all = controls;
      all.push_back(hold);
      for (const Placed& c : all) {
        SCOPED_TRACE(c.name);
        EXPECT_GE(c.rect.x, margin);
        EXPECT_GE(c.rect.y, margin);
        EXPECT_LE(c.rect.x + c.rect.w, shape.pixels.x - margin);
        EXPECT_LE(c.rect.y + c.rect.h, shape.pixels.y - margin);
        EXPECT_GE(std::min(c.rect.w, c.rect.h), PlayerComfort::kMinControl * unit - 0.5f);
        EXPECT_FALSE(Overlap(c.rect, banner)) << "under the banner";
      }
      for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect)) << controls[i].name << " on " << controls[j].name;
        for (const std::string& other : beside)
          EXPECT_FALSE(Overlap(controls[i].rect, Show(other))) << controls[i].name << " on " << other;
      }
    }
  }
}

// The camera level's viewfinder and what play now keeps on screen beside the controls (the task's line
// and the keeper's lines in its slot, the heart, the carried items and the treasure count) at every
// shape and control size: the corners clear of the photo card, the camera icon, the stick, the hint
// and the top controls; the play lines inside the margin and clear of every control and the timer.
TEST_F(PhoneLayout, TheViewfinderAndThePlayLinesKeepClearOfTheControls) {
  const std::vector<Shape> shapes = {{"tall phone", {2400, 1080}}, {"small phone", {1600, 720}},
                                     {"tablet", {2048, 1536}}};
  const std::string controls = "Canvas/PlayerControlsUI/";
  const std::string hud = controls + "Hud/";
  std::vector<std::string> corners;
  for (int i = 0; i < 4; ++i)
    for (const char* arm : {"H", "V"}) corners.push_back("Canvas/PhotoCam/" + std::string(arm) + std::to_string(i));
  corners.push_back("Canvas/PhotoCam/Rec");
  const std::vector<std::string> lines = {hud + "LineSlot/Reminder", hud + "LineSlot/Heard", hud + "LineSlot/Lost", hud + "Heart",
                                          hud + "CarriedItems/Counter", hud + "CarriedItems/Chip0",
                                          hud + "CarriedItems/Chip1", hud + "CarriedItems/Chip2"};
  const std::vector<std::string> buttons = {"GrabButton", "FireButton", "RopeCutButton", "PhotoButton", "DoorButton",
                                            "PauseButton", "HelpButton", "MoveArea/Base"};
  for (const Shape& shape : shapes) {
    for (ControlSize size : {ControlSize::Small, ControlSize::Medium, ControlSize::Large}) {
      SCOPED_TRACE(std::string(shape.name) + " at control size " + std::to_string(static_cast<int>(size)));
      hh::testing::World().input().SetScreenSize(shape.pixels);
      const float margin = PlayerComfort::kSafeMargin * shape.pixels.y / 1080 - 0.5f;
      ComfortSettings::Current().controlSize = size;
      Enter(0);
      PlayerComfort::ApplyToScene(hh::testing::World());
      std::vector<Placed> top;
      for (const char* name : {"PauseButton", "HelpButton"}) top.push_back({name, Show(controls + name)});
      for (const char* name : {"Canvas/Timer", "Canvas/CamImage", "Canvas/PhotoImage", "Canvas/LastScene"})
        top.push_back({name, Show(name)});
      top.push_back({"stick", Show(controls + "MoveArea/Base")});
      top.push_back({"task line", Show(hud + "LineSlot/Reminder")});
      for (const std::string& corner : corners) {
        const hh::Rect r = Show(corner);
        for (const Placed& other : top) EXPECT_FALSE(Overlap(r, other.rect)) << corner << " on " << other.name;
      }
      const hh::Rect timer = Show("Canvas/Timer");
      // Once shown (and again after the cue's first frame hides its lines) the lines shrink to their slot.
      for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& line : lines) Show(line);
        rt.Step(kFrame);
      }
      for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const hh::Rect r = Show(line);
        EXPECT_GE(r.x, margin);
        EXPECT_GE(r.y, margin);
        EXPECT_LE(r.x + r.w, shape.pixels.x - margin);
        EXPECT_FALSE(Overlap(r, timer)) << "on the timer";
        for (const std::string& button : buttons) EXPECT_FALSE(Overlap(r, Show(controls + button))) << "on " << button;
      }
    }
  }
}

}  // namespace
