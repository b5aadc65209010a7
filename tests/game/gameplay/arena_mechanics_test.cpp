#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/ui/pointer_handler.h"
#include "engine/platform/data_dir.h"
#include "engine/render/image.h"
#include "engine/render/render_service.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/TimerScript.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/GrabThingsScript.h"
#include "game/mechanics/ScreenShot.h"
#include "tests/game/gameplay/arena_fixture.h"
#include "tests/support/test_engine.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <type_traits>

namespace {

// Each level's mechanic in the arena, driven through the scene file's own wiring: the controls'
// event lists, the trigger volumes, the keeper on the navigation mesh.

bool Showing(hh::Runtime& rt, const std::string& name) {
  hh::GameObject* o = rt.Find(name);
  return o && o->ActiveInHierarchy();
}

TEST_F(ArenaTest, ThePhotoOfTheKeeperWinsTwoPointOneRealSecondsAfterTheShot) {
  Enter(0);
  RunIntro();
  Grab("Yard/Items/Camera", {-1.3f, 0, 0});
  EXPECT_TRUE(Level().camcheck);
  EXPECT_TRUE(Showing(rt, "PhotoCam"));
  EXPECT_TRUE(Showing(rt, "LastScene"));
  // Face the keeper on its patrol until the reticle finds it and PHOTO shows.
  ASSERT_TRUE(RunUntil([&] {
    hh::Vec3 to = Level().Enemy->transform().Position() - PlayerAt();
    Player().transform().SetEulerAngles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
    return Showing(rt, "PhotoButton");
  }, 3));
  const double shot = RealNow();
  Click("PhotoButton");
  EXPECT_EQ(hh::testing::World().time().Scale(), 0.0f);
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 4));
  EXPECT_NEAR(RealNow() - shot, 2.1, 4.5 / 60);
  EXPECT_EQ(fails, 0);
}

TEST_F(ArenaTest, ThePhotoLevelsViewIsWrittenToTheDataDirectory) {
  const auto file = hh::DataDir() / "CameraScreenShot.png";
  std::filesystem::remove(file);
  Enter(0);
  RunIntro();
  std::string error;  // drawn from play on, so the intro runs at headless speed
  ASSERT_TRUE(hh::testing::CurrentEngine().render().Start({.mode = hh::RenderMode::Offscreen, .width = 320, .height = 180}, &error))
      << "offscreen rendering is unavailable: " << error;
  hh::LogCapture log;
  ASSERT_TRUE(ScreenShot::instance);
  ScreenShot::instance->TakeScreenshot(160, 90);
  rt.Step(kFrame);
  hh::testing::CurrentEngine().render().Stop();
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Saved CameraScreenShot.png"));
  std::optional<hh::Image> image = hh::ReadPngFile(file.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 160);
}

// One outcome, one panel: the clock running out while the catch close-up is on neither opens the
// offer nor fails the level a second time.
TEST_F(ArenaTest, TimeRunningOutDuringTheCatchEndsNothingOfItsOwn) {
  Enter(1);
  RunIntro();
  bool offered = false;
  TimerScript::instance->timeLeft = 1;  // the running tick ends in the time being up
  const hh::Vec3 keeper = Level().Enemy->transform().Position();
  PutPlayer({keeper.x + 0.5f, 0, keeper.z});
  ASSERT_TRUE(RunUntil([&] { return EnemyScript::Instance->PlayerCaptured; }, 1));
  RunUntil([&] {
    offered |= Ui().WatchVideoPannel->ActiveSelf();
    return false;
  }, 8);
  EXPECT_FALSE(offered);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(completes, 0);
}

// NO THANKS tapped twice, 0.05 s apart: one failed panel, one loss.
TEST_F(ArenaTest, NoThanksTappedTwiceFailsTheLevelOnce) {
  Enter(1);
  RunIntro();
  TimerScript::instance->timeLeft = 1;
  ASSERT_TRUE(RunUntil([&] { return Ui().WatchVideoPannel->ActiveSelf(); }, 2));
  rt.RunFor(0.5);  // popped in
  Click("NoThanksButton");
  rt.RunFor(0.05);
  Click("NoThanksButton");
  rt.RunFor(3);
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(Ui().LevelFailedPannel->ActiveSelf());
  EXPECT_FALSE(Ui().WatchVideoPannel->ActiveSelf());
}

// Index 7: the flame from its stand, thrown along the player's facing.
class ArenaThrowTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    Enter(7);
    RunIntro();
    // Taken at once: the return that the player's arrival at the stand started is still pending.
    flame = Named("Flame");
    ASSERT_TRUE(flame);
    Grab("Flame", {0, 0, -1.09f});
    ASSERT_TRUE(Showing(rt, "FireButton"));
  }
  // Turns the player to `yaw` and throws.
  void ThrowTowards(float yaw) {
    Player().transform().SetEulerAngles({0, yaw, 0});
    rt.Step(kFrame);
    Click("FireButton");
  }
  hh::GameObject* flame = nullptr;
};

// THROW is on screen from the start: pressed before the grab it does nothing, and the flame is still
// there to take.
TEST_F(ArenaTest, ThrowPressedBeforeTheGrabLeavesTheFlameOnItsStand) {
  Enter(7);
  RunIntro();
  hh::GameObject* flame = Named("Flame");
  ASSERT_TRUE(flame);
  const hh::Vec3 stand = flame->transform().Position();
  for (int press = 0; press < 3; ++press) {
    Click("FireButton");
    rt.RunFor(1.0);
  }
  EXPECT_TRUE(flame->GetComponent<hh::Rigidbody>()->isKinematic);
  EXPECT_NEAR(glm::distance(flame->transform().Position(), stand), 0, 1e-3f);
  Grab("Flame", {0, 0, -1.09f});
  EXPECT_TRUE(flame->transform().IsChildOf(Player().transform()));
  EXPECT_EQ(Level().itemsCount, 1);
}

// Released, the flame flies on its own: the player turning round and walking off at once bends nothing.
TEST_F(ArenaThrowTest, AThrownFlameKeepsItsLineWhenThePlayerTurnsAndWalksOff) {
  rt.RunFor(1.6);  // the arrival's return first
  ThrowTowards(180);
  const hh::Vec3 released = flame->transform().Position();
  rt.Step(kFrame);
  Player().transform().SetEulerAngles({0, 90, 0});
  PutPlayer({3, 0, -3}, 90);
  rt.RunFor(0.3);
  const hh::Vec3 flown = flame->transform().Position() - released;
  EXPECT_LT(flown.z, -1.0f) << "it flies south, as thrown";
  EXPECT_NEAR(flown.x, 0.0f, 0.05f) << "and not off to the side";
}

TEST_F(ArenaThrowTest, AQuickGrabStaysInTheHandWhenThePlayerWalksOff) {
  const hh::Vec3 stand = flame->transform().Position();
  PutPlayer({-4, 0, -4}, 90);
  rt.RunFor(2.0);  // past the return the arrival started
  const hh::Transform& hold = Named("FlameHold")->transform();
  EXPECT_TRUE(hold.IsChildOf(Player().transform()));
  EXPECT_NEAR(glm::distance(flame->transform().Position(), hold.Position()), 0, 1e-3f);
  EXPECT_GT(glm::distance(flame->transform().Position(), stand), 4.0f);
}

TEST_F(ArenaThrowTest, TheHeldFlameTakesNeitherTheReticleNorASecondGrab) {
  hh::LogCapture log;
  rt.RunFor(1.0);
  EXPECT_FALSE(log.ContainsSubstring("FlameOut check"));
  EXPECT_FALSE(log.ContainsSubstring("FlameIn check"));
  EXPECT_FALSE(Showing(rt, "GrabButton"));
  EXPECT_FALSE(flame->GetComponent<GrabThingsScript>()->GrabMe);
  EXPECT_EQ(Level().itemsCount, 1);
}

TEST_F(ArenaThrowTest, AMissComesBackToTheHandOneAndAHalfSecondsAfterItLands) {
  rt.RunFor(1.6);  // the arrival's return first: every return that is due lands, in flight or not
  hh::LogCapture log;
  ThrowTowards(180);  // away from the keeper, onto open ground
  auto* body = flame->GetComponent<hh::Rigidbody>();
  EXPECT_FALSE(body->isKinematic);
  // It reaches the ground (y -2) when its 0.9 m volume does.
  ASSERT_TRUE(RunUntil([&] { return flame->transform().Position().y < -1.1f; }, 2));
  PutPlayer({3, 0, -3}, 0);  // the player walks on meanwhile
  EXPECT_NEAR(SecondsUntil([&] { return body->isKinematic; }, 3), 1.5, 2.0 / 60);
  EXPECT_TRUE(log.ContainsSubstring("Retuen position"));
  EXPECT_NEAR(glm::distance(flame->transform().Position(), Named("FlameHold")->transform().Position()), 0, 1e-3f);
  EXPECT_FALSE(Showing(rt, "GrabButton"));
  EXPECT_TRUE(Showing(rt, "FireButton"));
  EXPECT_TRUE(Level().Enemy->ActiveSelf());
}

TEST_F(ArenaThrowTest, AHitBurnsTheKeeperRevealsTheKeysAndTheCarDrivesAway) {
  hh::LogCapture log;
  hh::GameObject* keeper = Level().Enemy.Get();
  // Close enough for the throw to carry, beyond the chase radius.
  const hh::Vec3 to = keeper->transform().Position() - PlayerAt();
  PutPlayer(PlayerAt() + to * (1 - 8.0f / glm::length(to)) + hh::Vec3(0, 2, 0), glm::degrees(std::atan2(to.x, to.z)));
  rt.Step(kFrame);
  const hh::Vec3 aim = keeper->transform().Position() - PlayerAt();
  ThrowTowards(glm::degrees(std::atan2(aim.x, aim.z)));
  ASSERT_TRUE(RunUntil([&] { return log.ContainsSubstring("Hit"); }, 1.5));
  const double hit = RealNow();
  EXPECT_NEAR(SecondsUntil([&] { return !keeper->ActiveSelf(); }, 3), 2.1, 2.0 / 60);
  ASSERT_TRUE(RunUntil([&] { return Showing(rt, "CarKeys"); }, 11));
  EXPECT_NEAR(RealNow() - hit, 12.1, 6.0 / 60);  // six waits, each ending on a frame
  EXPECT_FALSE(flame->ActiveSelf());
  EXPECT_FALSE(Showing(rt, "FireButton"));
  Grab("CarKeys", {0, -2, -1});
  EXPECT_EQ(Level().itemsCount, 2);
  PutPlayer({6.3f, 0, 1.7f}, 90);  // the driver's door: the finish
  ASSERT_TRUE(RunUntil([&] { return Showing(rt, "lvl9Cam"); }, 1));
  const double finished = RealNow();
  EXPECT_FALSE(Level().Player->ActiveSelf());
  EXPECT_TRUE(Showing(rt, "lvl9TimeLine"));
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 13));
  EXPECT_NEAR(RealNow() - finished, 11.1, 2.0 / 60);
  EXPECT_EQ(fails, 0);
}

// Indices 2 and 4: the item taken to the car opens the hold panel.
class ArenaHoldTest : public ArenaTest {
 protected:
  void ToTheCar(int index, const std::string& item, hh::Vec3 finish) {
    Enter(index);
    RunIntro();
    Grab("Yard/Items/" + item);
    PutPlayer(finish);
    ASSERT_TRUE(RunUntil([&] { return Showing(rt, "HoldButton"); }, 1));
    fill = Named("Canvas/LvlFineshPanel/HoldButton/Fill")->GetComponent<hh::UiImage>();
  }
  // A finger down on the hold control that stays down.
  void PressAndKeepHolding() { Named("HoldButton")->GetComponent<hh::PointerHandler>()->onDown.Invoke(); }
  hh::UiImage* fill = nullptr;
};

TEST_F(ArenaHoldTest, AHoldKeptDownPastItsEndWinsOnceOneSecondLater) {
  ToTheCar(2, "GasCan", {8, 0, -2.5f});
  EXPECT_FALSE(Level().Player->ActiveSelf());
  EXPECT_TRUE(Showing(rt, "EndCam0"));
  PressAndKeepHolding();
  const double pressed = RealNow();
  ASSERT_TRUE(RunUntil([&] { return fill->FillAmount() >= 1.0f; }, 3));
  EXPECT_NEAR(RealNow() - pressed, 2.5, 2.0 / 60);
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 2));
  EXPECT_NEAR(RealNow() - pressed, 3.5, 3.0 / 60);
  rt.RunFor(4);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(fails, 0);
  EXPECT_NEAR(Named("HoldButton")->transform().localScale.x, 0.0f, 1e-4f);
}

TEST_F(ArenaHoldTest, OnIndexFourTheHoldStagesTheKeeperAndWinsOnceFiveSecondsLater) {
  ToTheCar(4, "AirPump", {6.1f, 0, 2.6f});
  EXPECT_TRUE(Level().lvl8check);
  EXPECT_TRUE(Level().Player->ActiveSelf());
  EXPECT_TRUE(Showing(rt, "EndCam2"));
  PressAndKeepHolding();
  ASSERT_TRUE(RunUntil([&] { return fill->FillAmount() >= 1.0f; }, 3));
  const double held = RealNow();
  rt.Step(kFrame);
  EXPECT_LT(glm::distance(Level().Enemy->transform().Position(), Named("EnemySpecialPos")->transform().Position()), 0.2f);
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 6));
  EXPECT_NEAR(RealNow() - held, 5.0, 3.0 / 60);
  rt.RunFor(7);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(fails, 0);
}

TEST_F(ArenaHoldTest, OnIndexFourACatchAfterTheTyreWins) {
  ToTheCar(4, "AirPump", {6.1f, 0, 2.6f});
  // The keeper comes for the player at once: its chase radius, set as the scene sets it.
  auto widen = [](std::string_view field, auto& slot) {
    if constexpr (std::is_same_v<std::decay_t<decltype(slot)>, float>)
      if (field == "AreaToChase") slot = 40;
  };
  EnemyScript::Instance->Fields(widen);
  ASSERT_TRUE(RunUntil([&] { return EnemyScript::Instance->PlayerCaptured; }, 15));
  const double caught = RealNow();
  ASSERT_TRUE(RunUntil([&] { return completes + fails > 0; }, 7));
  EXPECT_NEAR(RealNow() - caught, 5.5, 3.0 / 60);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(fails, 0);
}

// Index 5: the shard of glass, the rope on the gate, and the keeper's loop through the hut's door.
class ArenaGateTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    Enter(5);
  }
  float DoorAngle(const std::string& hinge, float yaw) const {
    return hh::AngleBetween(Named(hinge)->transform().localRotation, hh::EulerDegrees({0, yaw, 0}));
  }
  const hh::Vec3 kGateFinish{-8, 0, -15.6f};
};

TEST_F(ArenaGateTest, TheCutRopeFallsAtThreeSecondsAndTheGateOpensToTheFinishAtFour) {
  RunIntro();
  EXPECT_TRUE(Showing(rt, "Hands"));
  Grab("Yard/Items/Glas");
  EXPECT_TRUE(Showing(rt, "Glass"));
  PutPlayer(kGateFinish);
  rt.RunFor(0.5);
  EXPECT_EQ(completes, 0) << "the rope still ties the gate";
  PutPlayer({-8, 0, -12});
  Click("RopeCutButton");
  const double cut = RealNow();
  ASSERT_TRUE(RunUntil([&] { return !Showing(rt, "RopeCutButton"); }, 4));
  EXPECT_NEAR(RealNow() - cut, 3.0, 3.0 / 60);
  for (const char* rope : {"Rope0", "Rope1", "Rope2"}) EXPECT_FALSE(Showing(rt, rope)) << rope;
  EXPECT_TRUE(Showing(rt, "RopeSparks"));
  EXPECT_FALSE(Level().itemCheck);
  ASSERT_TRUE(RunUntil([&] { return Level().itemCheck; }, 2));
  EXPECT_NEAR(RealNow() - cut, 4.0, 3.0 / 60);
  EXPECT_FALSE(Showing(rt, "Hands"));
  PutPlayer(kGateFinish);
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 1));
  EXPECT_EQ(fails, 0);
}

TEST_F(ArenaGateTest, TheKeepersLoopSwingsTheHutDoorsOpenAndTheDoorControlTogglesThem) {
  const char* left = "Yard/Hut/HutDoor/LeftHinge";
  const char* right = "Yard/Hut/HutDoor/RightHinge";
  rt.Step(kFrame);
  EXPECT_LT(DoorAngle(left, 0), 0.01f);
  ASSERT_TRUE(RunUntil([&] { return DoorAngle(left, 90) < 1 && DoorAngle(right, -90) < 1; }, 8))
      << "the keeper walked its loop and the doors stayed shut";
  ASSERT_TRUE(RunUntil([&] { return Level().Timer->ActiveSelf(); }, 8));
  // The player faces the yard's wall: the reticle rests on something, so DOOR stays up.
  rt.Step(kFrame);
  hh::LogCapture log;
  Click("DoorButton");  // the group's own toggle still reads shut: it opens them (open already)
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "check ho rha h?"));
  rt.RunFor(1.6);
  Click("DoorButton");  // and closes the first door only
  rt.RunFor(1.6);
  EXPECT_LT(DoorAngle(left, 0), 0.01f);
  EXPECT_LT(DoorAngle(right, -90), 0.01f);
}

TEST_F(ArenaGateTest, AimingAtNothingTakesTheDoorControlAway) {
  RunIntro();
  EXPECT_TRUE(Showing(rt, "DoorButton"));
  PutPlayer({-8, 0, -10}, 0);  // up the open yard, past the ray's 12 m
  rt.Step(kFrame, 2);
  EXPECT_FALSE(Showing(rt, "DoorButton"));
  PutPlayer({-8, 0, -10}, 180);
  rt.Step(kFrame, 2);
  EXPECT_FALSE(Showing(rt, "DoorButton")) << "nothing brings it back";
}

}  // namespace
