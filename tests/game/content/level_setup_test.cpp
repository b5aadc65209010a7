/*
 * Plays the shipped scene level by level and checks that its objects are set up as each level
 * needs: what is active, where the keeper can walk, how the intro, doors, bonnet, sparkle, offer
 * and countdown behave. The tests share the fixture's runtime and reach the level through
 * Handler(). Enter starts a level in its intro, and stepping the runtime carries it on; changes to
 * the level's row are made right after Enter, before the first step. Tests that visit several
 * levels rebuild the fixture for each one, so nothing carries over.
 */
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/ui_image.h"
#include "game/content/KeyframePath.h"
#include "game/gameplay/TimerScript.h"
#include "game/mechanics/FinalChck.h"
#include "game/mechanics/EnemyScript.h"
#include "tests/game/content/content_fixture.h"
#include "tests/support/test_engine.h"

#include <cmath>
#include <map>
#include <set>

namespace {

// Distance over the ground with height left out: (0, 5, 0) and (3, 0, 4) are 5 apart. Places and
// the things put on them may differ in height.
float Flat(hh::Vec3 a, hh::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(GamePlaySceneFile, PassesEveryCheck) {
  // Each fault becomes a failure of its own, so one run lists them all.
  for (const std::string& fault : hh::CheckSceneFile(ContentTest::ScenePath())) ADD_FAILURE() << fault;
}

TEST_F(ContentTest, EachLevelActivatesOnlyItsOwnWaypointsItemsAndIntroCamera) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    // GoogleTest has already called SetUp once and will call TearDown once more after the body, so
    // tearing down first keeps the calls in pairs and gives each level a fresh world.
    TearDown();
    SetUp();
    Enter(index);
    rt.Step(kFrame);
    const Level& row = Handler().CurrentLevel();
    // Every level's row is looked at, not just the current one, so that objects left on from
    // another level are caught.
    for (int other = 0; other < kLevels; ++other) {
      const Level& r = Handler().GameLevels[static_cast<size_t>(other)];
      EXPECT_EQ(r.Waypoints->ActiveSelf(), other == index) << "waypoints of level " << other;
      EXPECT_EQ(Handler().CutCams[static_cast<size_t>(other)]->ActiveSelf(), other == index) << "intro camera " << other;
    }
    // The flame of the last level hides the car keys until the keeper is hit.
    for (const auto& item : row.LevelItems) EXPECT_EQ(item->ActiveInHierarchy(), item->Name() != "CarKeys") << item->Name();
    EXPECT_TRUE(Handler().Enemy->ActiveSelf());
    EXPECT_LT(Flat(Handler().Enemy->transform().Position(), row.EnemyPos->transform().Position()), 0.5f);
    // Only the first level puts the keeper on the Interactable layer; on the others it stays on
    // layer 0.
    EXPECT_EQ(Handler().Enemy->Layer(), index == 0 ? hh::testing::World().layers().NameToLayer("Interactable") : 0);
    // The intro is still running after one frame, so the player is not yet switched on.
    EXPECT_FALSE(Handler().Player->ActiveSelf());
  }
}

TEST_F(ContentTest, EachIntroLastsItsLengthAndEndsOnThePlayersView) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    TearDown();
    SetUp();
    Enter(index);
    hh::GameObject* cam = Handler().CutCams[static_cast<size_t>(index)].Get();
    rt.Step(kFrame);
    const auto* path = cam->GetComponent<KeyframePath>();
    ASSERT_NE(path, nullptr);
    EXPECT_FLOAT_EQ(path->Length(), Handler().CinematicLength());
    // With the frame already stepped, this stops one frame short of the end, while the intro
    // camera still shows its last view; the four frames below then cross the end.
    rt.RunFor(Handler().CinematicLength() - 2 * kFrame);
    const hh::Vec3 lastView = cam->transform().Position();
    rt.Step(kFrame, 4);
    ASSERT_TRUE(Handler().Player) << "the level ended during its intro: " << completes << " won, " << fails << " lost";
    // The player's first child stands for his eyes: the intro has to end there, or the view would
    // jump when play begins.
    hh::Transform* head = Handler().Player->transform().GetChild(0);
    EXPECT_LT(glm::length(head->Position() - lastView), 0.05f);
    EXPECT_FALSE(cam->ActiveSelf());
  }
}

TEST_F(ContentTest, EveryPlaceOfEveryLevelIsReachableOnTheNavigationMesh) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    TearDown();
    SetUp();
    Enter(index);
    rt.Step(kFrame);
    const Level& row = Handler().CurrentLevel();
    const hh::Vec3 start = row.Playerpos->transform().Position();
    // A path that exists may still stop short of its goal, so its last point is measured against
    // the goal too. The ASSERT leaves only this lambda, and the remaining places are still tried.
    auto reachable = [&](hh::Vec3 to, float within, const std::string& what) {
      std::vector<hh::Vec3> path = hh::testing::World().nav().FindPath(start, to);
      ASSERT_FALSE(path.empty()) << what << ": the start is off the mesh";
      EXPECT_LT(Flat(path.back(), to), within) << what;
    };
    for (hh::Transform* way : row.Waypoints->transform().Children()) reachable(way->Position(), 0.6f, way->gameObject().Name());
    if (row.SafePlace) reachable(row.SafePlace->transform().Position(), 0.8f, "the finish");
    // The flame and the car keys are left out: the one starts in the player's hand, the other
    // shows only after the keeper is hit.
    for (const auto& item : row.LevelItems)
      if (item->Name() != "CarKeys" && item->Name() != "Flame") reachable(item->transform().Position(), 1.6f, item->Name());
  }
}

TEST_F(ContentTest, TheKeeperWalksItsWholeLoopOnEveryLevel) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    TearDown();
    SetUp();
    Enter(index);
    // The player starts out of the keeper's reach, so nothing interrupts its rounds.
    Handler().CurrentLevel().Playerpos->transform().SetPosition({0, -60, 0});
    Handler().CurrentLevel().Time = 600;  // a round may outlast the level's time: no offer stops it here
    const size_t ways = Handler().CurrentLevel().Waypoints->transform().Children().size();
    int reached = 0, last = 0;
    // Counts changes of the keeper's target until there is one more than there are waypoints,
    // which takes it round the whole loop and on again: with four waypoints, five changes. Ninety
    // seconds of game time bound the wait for a stuck keeper.
    for (double t = 0; t < 90 && reached < static_cast<int>(ways) + 1; t += kFrame) {
      rt.Step(kFrame);
      if (EnemyScript::Instance->currentWaypoint != last) {
        last = EnemyScript::Instance->currentWaypoint;
        ++reached;
      }
    }
    EXPECT_GT(reached, static_cast<int>(ways)) << "the keeper is stuck before waypoint " << last;
  }
}

}  // namespace

namespace {

TEST_F(ContentTest, DoorsSwingOpenAsTheKeeperWalksThroughThem) {
  Enter(3);  // its round runs through the living room, kitchen and bedroom doors
  Handler().CurrentLevel().Playerpos->transform().SetPosition({0, -60, 0});
  std::map<std::string, hh::GameObject*> hinges;
  for (const char* door : {"LivingDoor", "KitchenDoor", "BedroomDoor"}) {
    hinges[door] = rt.Find(std::string("Map/House/Doors/") + door + "/Hinge");
    ASSERT_NE(hinges[door], nullptr) << door;
  }
  // Angles wrap, so a door swung by -90 degrees reads 270 and counts as open, while one at -10
  // reads 350 and counts as shut. Either direction of swing will do.
  auto open = [](hh::GameObject* hinge) {
    const float yaw = hinge->transform().LocalEulerAngles().y;  // in [0, 360)
    return yaw > 45 && yaw < 315;
  };
  for (const auto& [door, hinge] : hinges) EXPECT_FALSE(open(hinge)) << door << " starts open";
  // Remembers each door once it has been seen open, since an early one may be shut again before
  // the last one opens.
  std::set<std::string> opened;
  for (double t = 0; t < 60 && opened.size() < hinges.size(); t += kFrame) {
    rt.Step(kFrame);
    for (const auto& [door, hinge] : hinges)
      if (open(hinge)) opened.insert(door);
  }
  for (const auto& [door, hinge] : hinges) EXPECT_TRUE(opened.count(door)) << door << " stayed shut";
}

}  // namespace

namespace {

TEST_F(ContentTest, TheOfferPopsItsControlsInWhenTimeRunsOut) {
  Enter(1);
  Handler().CurrentLevel().Playerpos->transform().SetPosition({0, -60, 0});  // out of the keeper's reach
  // Shortened before the intro runs, so that the countdown starts from two seconds.
  Handler().CurrentLevel().Time = 2;
  RunIntro();
  rt.RunFor(2);
  hh::GameObject* watch = rt.Find("Canvas/WatchVideoPannel/Card/WatchVideoButton");
  ASSERT_NE(watch, nullptr) << "the offer is not open";
  // Gives the buttons time to grow to full size. The time scale is found at 0 below, so they must
  // get there although the game stands still under the offer.
  rt.RunFor(1);
  EXPECT_FLOAT_EQ(watch->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(rt.Find("Canvas/WatchVideoPannel/Card/NoThanksButton")->transform().localScale.x, 1.0f);
  EXPECT_EQ(hh::testing::World().time().Scale(), 0.0f);
}

TEST_F(ContentTest, TheBonnetTremblesOnTheEarlyLevelsOnly) {
  // The two levels on either side of the change: index 3 is the last with a trembling bonnet,
  // index 4 the first without.
  for (int index : {3, 4}) {
    SCOPED_TRACE("level index " + std::to_string(index));
    TearDown();
    SetUp();
    Enter(index);
    rt.RunFor(1);
    hh::Transform& lid = rt.Find("Map/Car/Bonet/Hinge")->transform();
    float widest = 0;  // degrees of tilt, either way
    for (int i = 0; i < 30; ++i) {
      rt.Step(kFrame);
      const float x = lid.LocalEulerAngles().x;  // in [0, 360)
      // The smaller way round the circle is the tilt: 359.5 counts as 0.5 degrees. The widest of
      // thirty frames is kept because a single frame may catch the lid passing through its rest
      // position.
      widest = std::max(widest, std::min(x, 360.0f - x));
    }
    EXPECT_EQ(widest > 0.3f, index <= 3);
  }
}

}  // namespace

namespace {

TEST_F(ContentTest, TheSparkleStandsOverTheLevelsItemFromTheIntroOn) {
  struct Row {
    int index;
    const char* item;  // "" for a level without a sparkle
  };
  // An empty name marks a level where the sparkle must be off; for those the position checks are
  // skipped.
  for (Row row : {Row{0, "Camera"}, Row{1, ""}, Row{2, "GasCan"}, Row{5, "Glas"}, Row{6, "Idol"}, Row{7, ""}}) {
    SCOPED_TRACE("level index " + std::to_string(row.index));
    TearDown();
    SetUp();
    Enter(row.index);
    rt.Step(kFrame);
    hh::GameObject* sparkle = Handler().Partical.Get();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->ActiveSelf(), *row.item != '\0');
    if (!*row.item) continue;
    const hh::Vec3 item = rt.Find(std::string("Map/Items/") + row.item)->transform().Position();
    EXPECT_LT(Flat(sparkle->transform().Position(), item), 0.01f);
    // It hovers 0.15 above the item, straight over it by the check before.
    EXPECT_NEAR(sparkle->transform().Position().y - item.y, 0.15f, 0.01f);
  }
}

TEST_F(ContentTest, TheBonnetLiftsWhenTheEngineCameraComesOn) {
  Enter(3);
  rt.RunFor(1);
  hh::Transform& lid = rt.Find("Map/Car/Bonet/Hinge")->transform();
  // Tilting up is negative here, so a shut lid at -2 degrees reads 358, close to 360 rather than
  // to 0.
  EXPECT_LT(std::abs(lid.LocalEulerAngles().x - 360.0f), 5.0f) << "shut, trembling";
  // Switching the camera on directly stands in for reaching the finish, so the lid has to react to
  // the camera alone.
  Handler().SafePlace->GetComponent<FinalChck>()->EndCam.at(1)->SetActive(true);
  rt.RunFor(2);
  // Raised by 62 degrees the lid reads 298; the 2.5 either way leaves room for the tremble.
  EXPECT_NEAR(lid.LocalEulerAngles().x, 360.0f - 62.0f, 2.5f) << "up, trembling";
}

TEST_F(ContentTest, TheCountdownLeavesTheScreenOnceTheFinishStopsIt) {
  Enter(2);
  RunIntro();
  hh::GameObject* timer = Handler().Timer.Get();
  hh::GameObject* label = rt.Find("TimerText");
  ASSERT_TRUE(timer && label);
  EXPECT_TRUE(label->ActiveInHierarchy());
  EXPECT_TRUE(timer->GetComponent<hh::UiImage>()->Enabled());
  TimerScript::instance->LevelCompleteOrFailed = true;  // as the finish trigger does for an end camera
  rt.Step(kFrame);
  // The label and the picture go by different means: the label's object is off, while only the
  // image component of the timer is disabled, so that its object stays active.
  EXPECT_FALSE(label->ActiveInHierarchy());
  EXPECT_FALSE(timer->GetComponent<hh::UiImage>()->Enabled());
  EXPECT_TRUE(timer->ActiveSelf()) << "the timer itself stays, as the finish expects";
}

TEST_F(ContentTest, TheCountdownLeavesTheScreenToTheCatchCloseUp) {
  Enter(2);
  RunIntro();
  hh::GameObject* label = rt.Find("TimerText");
  ASSERT_NE(label, nullptr);
  // The keeper is put next to the player: the catch and its close-up follow within a frame or two.
  Handler().Enemy->transform().SetPosition(Handler().Player->transform().Position() + hh::Vec3(1.0f, 0, 0));
  // Stops at the frame of the catch, so the two frames below are counted from there.
  for (int i = 0; i < 30 && !EnemyScript::Instance->PlayerCaptured; ++i) rt.Step(kFrame);
  ASSERT_TRUE(EnemyScript::Instance->PlayerCaptured);
  rt.Step(kFrame, 2);
  EXPECT_FALSE(label->ActiveInHierarchy());
}

}  // namespace
