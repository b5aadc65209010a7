// Every level drawn offscreen at the moments a player sees first: the intro, the first moment of
// play, the task up close, the end panel. The frames are kept in the test's data directory
// (shots/, or the folder HH_FRAMES_DIR names), so they can be looked at; the test asserts each one
// was drawn and is not a flat field.
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/data_dir.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_service.h"
#include "engine/ui/ui_service.h"
#include "game/gameplay/KeeperSense.h"
#include "game/gameplay/TimerScript.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/LongButtonClick.h"
#include "tests/game/content/content_fixture.h"
#include "tests/support/test_engine.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <tuple>

namespace {

class ContentRenderTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    const char* keep = std::getenv("HH_FRAMES_DIR");  // a folder to keep the frames in, to look at
    dir = keep && *keep ? std::filesystem::path(keep) : hh::DataDir() / "shots";
    std::filesystem::create_directories(dir);
    if (drawFromTheStart) StartDrawing(640, 360);
  }
  void StartDrawing(int width, int height) {
    std::string error;
    ASSERT_TRUE(hh::testing::CurrentEngine().render().Start({.mode = hh::RenderMode::Offscreen, .width = width, .height = height},
                                               &error))
        << error;
  }
  void TearDown() override {
    if (hh::testing::CurrentEngine().render().Started()) hh::testing::CurrentEngine().render().Stop();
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
    hh::testing::CurrentEngine().render().CaptureNextFrame(path, [&](bool done, const std::string& error) {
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
    std::vector<hh::Vec3> path = hh::testing::World().nav().FindPath(from, at);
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
  bool drawFromTheStart = true;  // else from StartDrawing on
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

// The play screen's feedback at a 20:9 phone's full size, kept for looking at beside the other frames:
// the keeper's cues, the task's line, the carried items and the treasure count, the timer after the
// reward, the hold done, the viewfinder, the win texts and the ending.
class FeedbackFrames : public ContentRenderTest {
 protected:
  // Drawn only once play is under way, and between the pictures the 3D view tiny: a software
  // renderer takes long over full frames of this size.
  FeedbackFrames() { drawFromTheStart = false; }
  void Play(int index) {
    Enter(index);
    RunIntro();
    StartDrawing(2400, 1080);
    Quick();
  }
  void Picture(const std::string& name) {
    hh::testing::CurrentEngine().render().SetRenderScale(1);
    hh::testing::CurrentEngine().render().SetShadowQuality(hh::ShadowQuality::High);
    Shoot(name);
    Quick();
  }
  // Between the pictures: the 3D view tiny and no shadow maps to draw.
  static void Quick() {
    hh::testing::CurrentEngine().render().SetRenderScale(kQuick);
    hh::testing::CurrentEngine().render().SetShadowQuality(hh::ShadowQuality::Off);
  }
  static constexpr float kQuick = 0.05f;
  hh::Image Frame(const std::string& name) {
    std::optional<hh::Image> image = hh::ReadPngFile((dir / (name + ".png")).string());
    EXPECT_TRUE(image) << name;
    return image.value_or(hh::Image(1, 1));
  }
  // How much redder than grey the outer tenth of the frame is, on average.
  static double EdgeRed(const hh::Image& image) {
    double red = 0;
    int n = 0;
    for (int y = 0; y < image.height; y += 4)
      for (int x = 0; x < image.width; x += 4) {
        if (x > image.width / 10 && x < image.width * 9 / 10 && y > image.height / 10 && y < image.height * 9 / 10)
          continue;
        const uint8_t* p = image.At(x, y);
        red += p[0] - (p[1] + p[2]) / 2.0;
        ++n;
      }
    return red / n;
  }
};

TEST_F(FeedbackFrames, TheKeeperCuesRedTheEdgesWhenItIsNearAndNameTheChase) {
  Play(2);
  BackAtTheStart();
  Advance(0.5);
  Picture("cue-calm");
  StandBy(*Handler().Enemy, {EnemyScript::Instance->ChaseRadius() - 2.5f, 0, 0});
  rt.Step(kFrame, 3);
  ASSERT_TRUE(KeeperSense::Instance->Chasing());
  Picture("cue-heard");
  BackAtTheStart();
  // It runs on to where it heard the player, and gives up there.
  for (double t = 0; t < 8 && KeeperSense::Instance->Chasing(); t += kFrame) rt.Step(kFrame);
  ASSERT_FALSE(KeeperSense::Instance->Chasing());
  Picture("cue-gave-up");
  EXPECT_GT(EdgeRed(Frame("cue-heard")), EdgeRed(Frame("cue-calm")) + 15);
}

TEST_F(FeedbackFrames, TheTaskLineTheCarriedItemsAndTheTreasureCount) {
  Play(6);
  Advance(0.3);
  Picture("play-reminder");
  Take("Watch");
  Take("Ring");
  BackAtTheStart();
  Advance(0.3);
  Picture("carried-treasures");
}

TEST_F(FeedbackFrames, TheTimerAfterTheRewardTheHoldDoneAndTheViewfinder) {
  Play(2);
  TimerScript::instance->timeLeft = 3;
  rt.RunFor(3.2);
  manager->OnWatchVideoReward();
  rt.Step(kFrame, 3);
  Picture("timer-after-reward");

  TearDown();
  SetUp();
  Play(3);
  Handler().itemsCount = 1;  // as after the grab
  StandBy(*Handler().SafePlace);
  Advance(1.5);
  Picture("hold-hint");
  rt.Find("HoldButton")->GetComponent<LongButtonClick>()->OnPointerDown();
  Advance(2.8);
  Picture("hold-done");

  TearDown();
  SetUp();
  Play(0);
  Take("Camera");
  Advance(0.3);
  Picture("viewfinder");
}

TEST_F(FeedbackFrames, EachWinPanelSaysWhatWasDoneAndTheLastOneEndsTheStory) {
  for (int index : {2, 7}) {
    if (index != 2) {
      TearDown();
      SetUp();
    }
    Play(index);
    UIManager::Instance->OnLevelCompletePannelShow();
    rt.Step(kFrame, 20);  // the panel's card pops in on real time
    Picture(index == 7 ? "ending" : "win-panel");
  }
}


// The keeper as a player meets it at night, at a 20:9 phone's full size: walking its round at 10 m
// and 30 m, its face as it turns and comes, the catch. Its lantern is its only light: the ground
// around it is brighter with it than without.
class KeeperFrames : public FeedbackFrames {
 protected:
  static constexpr int kKeeperLevel = 2;  // its round crosses the open yard
  // The player `metres` from the keeper, facing it: ahead of it on its way, else turned toward the
  // nearest way round that ends on walkable ground (not behind the fence).
  void MeetKeeper(float metres) {
    hh::Transform& keeper = Handler().Enemy->transform();
    const hh::Vec3 ahead = glm::normalize(hh::Vec3{keeper.Forward().x, 0, keeper.Forward().z});
    hh::Vec3 offset = ahead * metres;
    for (int step = 0; step < 12; ++step) {
      const float turn = glm::radians(30.0f * static_cast<float>((step + 1) / 2) * (step % 2 ? 1.0f : -1.0f));
      const hh::Vec3 dir{ahead.x * std::cos(turn) - ahead.z * std::sin(turn), 0, ahead.x * std::sin(turn) + ahead.z * std::cos(turn)};
      const std::vector<hh::Vec3> path = hh::testing::World().nav().FindPath(keeper.Position(), keeper.Position() + dir * metres);
      if (!path.empty() && glm::length(path.back() - (keeper.Position() + dir * metres)) < 0.5f) {
        offset = dir * metres;
        break;
      }
    }
    StandBy(*Handler().Enemy, offset);
    hh::Transform& body = Handler().Player->transform();
    const hh::Vec3 back = keeper.Position() - body.Position();
    body.SetRotation(hh::LookRotation(glm::normalize(hh::Vec3{back.x, 0, back.z})));
    rt.Step(kFrame, 2);
  }
  // Mean luma below the middle of the frame, where the keeper's feet and the ground around them are.
  double GroundLuma(const std::string& name) {
    const hh::Image image = Frame(name);
    double sum = 0;
    int n = 0;
    for (int y = image.height * 11 / 20; y < image.height * 3 / 4; y += 3)
      for (int x = image.width * 2 / 5; x < image.width * 3 / 5; x += 3) {
        const uint8_t* p = image.At(x, y);
        sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        ++n;
      }
    return sum / n;
  }
};

TEST_F(KeeperFrames, TheKeeperWalksLitByItsLanternShowsItsFaceAndCatches) {
  Play(kKeeperLevel);
  MeetKeeper(10);
  ASSERT_EQ(EnemyScript::Instance->CurrentState(), EnemyStates::Patrolling) << "it walks its round";
  Picture("keeper-walk-10m");
  hh::GameObject* lantern = rt.CurrentScene().FindByPath("Enemy/Body/ArmR/Lantern/LanternLight");
  ASSERT_NE(lantern, nullptr);
  lantern->SetActive(false);
  Picture("keeper-walk-10m-unlit");
  lantern->SetActive(true);
  EXPECT_GT(GroundLuma("keeper-walk-10m"), GroundLuma("keeper-walk-10m-unlit") + 1.5)
      << "the lantern lights the ground around the keeper";
  MeetKeeper(30);
  ASSERT_EQ(EnemyScript::Instance->CurrentState(), EnemyStates::Patrolling);
  Picture("keeper-walk-30m");
  MeetKeeper(EnemyScript::Instance->ChaseRadius() - 1.0f);
  Advance(0.3);
  ASSERT_EQ(EnemyScript::Instance->CurrentState(), EnemyStates::Chasing);
  Picture("keeper-face");
  Handler().Enemy->transform().SetPosition(Handler().Player->transform().Position() + hh::Vec3(1.0f, 0, 0));
  for (int i = 0; i < 30 && !EnemyScript::Instance->PlayerCaptured; ++i) rt.Step(kFrame);
  ASSERT_TRUE(EnemyScript::Instance->PlayerCaptured);
  Advance(0.8);
  Picture("keeper-catch");
}

// The porch lamp's light on the ground is baked, yet the keeper standing under it throws a shadow
// on that ground, away from the lamp, as the moon throws another (docs/screens/keeper-porch.png):
// the frame with the lamp's moving shadows is darker there than the one without, and nowhere
// brighter.
TEST_F(KeeperFrames, TheKeeperUnderThePorchLampThrowsItsShadowOnTheBakedGround) {
  Play(kKeeperLevel);
  hh::Light* porch = rt.Find("PorchLight")->GetComponent<hh::Light>();
  ASSERT_TRUE(porch->bake && porch->movingShadows);
  const hh::Vec3 lamp = porch->transform().Position();
  // Away from the wall the lamp hangs on, and along it.
  const hh::Vec3 bulb = rt.Find("PorchBulb")->transform().Position();
  const hh::Vec3 out = glm::normalize(hh::Vec3{lamp.x - bulb.x, 0, lamp.z - bulb.z});
  const hh::Vec3 along{out.z, 0, -out.x};
  EnemyScript::Instance->SetEnabled(false);  // it stands there for both pictures, not hearing the player
  hh::Transform& keeper = Handler().Enemy->transform();
  const hh::Vec3 at = lamp + out * 1.2f + along * 1.6f;
  keeper.SetPosition({at.x, keeper.Position().y, at.z});
  StandBy(*Handler().Enemy, out * 5.0f + along * 0.5f);
  hh::Transform& body = Handler().Player->transform();
  const hh::Vec3 back = keeper.Position() - body.Position();
  body.SetRotation(hh::LookRotation(glm::normalize(hh::Vec3{back.x, 0, back.z})));
  keeper.SetRotation(hh::LookRotation(glm::normalize(hh::Vec3{-back.x, 0, -back.z})));
  rt.time().SetScale(0);  // both pictures of the same moment
  Picture("keeper-porch");
  porch->movingShadows = false;
  Picture("keeper-porch-unshadowed");
  rt.time().SetScale(1);
  const hh::Image with = Frame("keeper-porch"), without = Frame("keeper-porch-unshadowed");
  int darker = 0, brighter = 0, n = 0;
  for (int y = with.height / 2; y < with.height; y += 2)
    for (int x = 0; x < with.width; x += 2, ++n) {
      const auto luma = [&](const hh::Image& i) {
        const uint8_t* p = i.At(x, y);
        return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      };
      const double d = luma(with) - luma(without);
      darker += d < -8;
      brighter += d > 8;
    }
  EXPECT_GT(darker, n / 200) << "the keeper's shadow on the ground in front of it";
  EXPECT_LT(brighter, n / 1000) << "nothing is lit again";
}

// The things a player handles and passes, each more than one mesh so that it reads as itself on a
// phone: the car, a door, the hand-held items, seen from a few steps.
class ShapeFrames : public KeeperFrames {
 protected:
  // The player `metres` out from `thing` along its own forward and `side` to its right, facing it.
  void Face(const std::string& path, float metres, float side = 0) {
    hh::GameObject* thing = rt.Find(path);
    ASSERT_NE(thing, nullptr) << path;
    const hh::Transform& t = thing->transform();
    StandBy(*thing, t.Forward() * metres + t.Right() * side);
    hh::Transform& body = Handler().Player->transform();
    const hh::Vec3 back = t.Position() - body.Position();
    body.SetRotation(hh::LookRotation(glm::normalize(hh::Vec3{back.x, 0, back.z})));
    rt.Step(kFrame, 2);
  }
  void ItemUpClose(const std::string& name, const std::string& picture) {
    for (const hh::Ref<hh::GameObject>& it : Handler().CurrentLevel().LevelItems) {
      if (!it || it->Name() != name) continue;
      EXPECT_GE(it->GetComponentsInChildren<hh::MeshRenderer>(true).size(), 3u) << name << " is more than a block";
      const hh::Vec3 at = it->transform().Position();
      LookAt(at, Handler().CurrentLevel().Playerpos->transform().Position());
      hh::Transform& head = *Handler().Player->transform().GetChild(0);
      const hh::Vec3 eye = head.Position();
      const float down = std::atan2(eye.y - at.y, glm::length(hh::Vec3{at.x - eye.x, 0, at.z - eye.z}));
      head.SetLocalEulerAngles({glm::degrees(down), 0, 0});  // looking down at it
      rt.Step(kFrame);
      Picture(picture);
      return;
    }
    ADD_FAILURE() << "no item " << name;
  }
};

TEST_F(ShapeFrames, TheCarADoorAndTheHandHeldItemsAreMoreThanBlocks) {
  Play(2);
  Face("Car", 6.0f, 2.5f);
  Picture("shapes-car");
  hh::GameObject* door = rt.Find("LivingDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_GE(door->GetComponentsInChildren<hh::MeshRenderer>(true).size(), 3u);
  Face("LivingDoor", 2.4f);
  Picture("shapes-door");
  ItemUpClose("GasCan", "shapes-gas-can");
  for (auto [index, item, picture] : {std::tuple{3, "Wrench", "shapes-wrench"}, {4, "AirPump", "shapes-air-pump"},
                                      {6, "Watch", "shapes-watch"}, {6, "Idol", "shapes-idol"}}) {
    TearDown();
    SetUp();
    Play(index);
    ItemUpClose(item, picture);
  }
}

// Every level at night at a 20:9 phone's full size: the intro's flight half way, the first moment of
// play, the keeper met on its round, the task seen from two steps. Shadows, baked lamp light and
// corners, tone mapping and glows all show in them (docs/screens/night-*.png are these frames).
class NightFrames : public KeeperFrames {};

TEST_F(NightFrames, EveryLevelsIntroPlayKeeperAndTask) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    if (index > 0) {
      TearDown();
      SetUp();
    }
    const std::string level = "night-level" + std::to_string(index + 1);
    Enter(index);
    StartDrawing(2400, 1080);
    Quick();
    rt.Step(kFrame);
    Advance(Handler().CinematicLength() * 0.45);
    Picture(level + "-intro");
    Advance(Handler().CinematicLength() * 0.55 + 0.3);
    ASSERT_TRUE(Handler().Player && Handler().Player->ActiveSelf());
    Picture(level + "-play");
    const Level& row = Handler().CurrentLevel();
    hh::GameObject* target = row.LevelItems.empty() ? row.SafePlace.Get() : row.LevelItems.front().Get();
    if (target && target->Name() != "Flame") LookAt(target->transform().Position(), row.Playerpos->transform().Position());
    Picture(level + "-task");
    MeetKeeper(8);
    Picture(level + "-keeper");
  }
}

}  // namespace
