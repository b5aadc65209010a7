#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_image.h"
#include "game/mechanics/EnemyScript.h"
#include "tests/game/gameplay/arena_fixture.h"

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
  EXPECT_EQ(hh::Time::Scale(), 0.0f);
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 4));
  EXPECT_NEAR(RealNow() - shot, 2.1, 4.5 / 60);
  EXPECT_EQ(fails, 0);
}

// Index 7: the flame from its stand, thrown along the player's facing.
class ArenaThrowTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    Enter(7);
    RunIntro();
    // The player arriving at the stand touches the flame, which comes back to it 1.5 s later: let it.
    rt.RunFor(1.6);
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

TEST_F(ArenaThrowTest, AMissComesBackToTheStandOneAndAHalfSecondsAfterItLands) {
  hh::LogCapture log;
  const hh::Vec3 stand = Named("FlameHold")->transform().Position();
  ThrowTowards(180);  // away from the keeper, onto open ground
  auto* body = flame->GetComponent<hh::Rigidbody>();
  EXPECT_FALSE(body->isKinematic);
  // It reaches the ground (y -2) when its 0.9 m volume does.
  ASSERT_TRUE(RunUntil([&] { return flame->transform().Position().y < -1.1f; }, 2));
  EXPECT_NEAR(SecondsUntil([&] { return body->isKinematic; }, 3), 1.5, 2.0 / 60);
  EXPECT_TRUE(log.ContainsSubstring("Retuen position"));
  EXPECT_NEAR(glm::distance(flame->transform().Position(), stand), 0, 1e-3f);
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

}  // namespace
