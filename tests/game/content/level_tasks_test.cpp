// Each level's task as the shipped scene lays it out: what must be done before the way out opens,
// what can be reached from where, and whether the keeper's round threatens the way.
#include "engine/nav/nav_mesh.h"
#include "engine/ui/button.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/LongButtonClick.h"
#include "game/mechanics/PlayerManager.h"
#include "game/mechanics/ThrowObject.h"
#include "tests/game/content/content_fixture.h"
#include "tests/support/test_engine.h"

#include <cmath>

namespace {

constexpr float kEye = 1.6f;
constexpr float kBodyRadius = 0.35f;  // the player's capsule
constexpr float kBodyLow = 0.35f, kBodyHigh = 1.45f;  // its segment, above the feet

float Flat(hh::Vec3 a, hh::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class LevelTaskTest : public ContentTest {
 protected:
  hh::GameObject& Player() const { return *Handler().Player; }
  void PutPlayer(hh::Vec3 at) { Player().transform().SetPosition(at); }
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += kFrame) rt.Step(kFrame);
    return done();
  }
  // Takes the item in reach, as the GRAB control does, once the physics step has offered it.
  void GrabWhatIsInReach() {
    rt.Step(kFrame, 3);
    auto* hands = Player().GetComponent<PlayerManager>();
    ASSERT_TRUE(hands->grabItem) << "nothing in reach";
    hands->GrabItem();
  }
  // A player's body fits here, a metre above his feet: nothing solid above or under him down to the
  // ground (no wall, bench or counter top), nothing within his radius around.
  static bool Standable(hh::Vec3 chest) {
    if (hh::testing::World().physics().Raycast(chest + hh::Vec3(0, 4, 0), {0, -1, 0}, 4.95f, hh::testing::World().physics().DefaultRaycastLayers(),
                             hh::TriggerQuery::Ignore))
      return false;
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 0.785398f;
      if (hh::testing::World().physics().Raycast(chest, {std::cos(a), 0, std::sin(a)}, kBodyRadius, hh::testing::World().physics().DefaultRaycastLayers(),
                               hh::TriggerQuery::Ignore))
        return false;
    }
    return true;
  }
  // The points of the way between two places on the mesh, every half metre.
  static std::vector<hh::Vec3> Walk(hh::Vec3 from, hh::Vec3 to) {
    std::vector<hh::Vec3> corners = hh::testing::World().nav().FindPath(from, to), points;
    for (size_t i = 1; i < corners.size(); ++i) {
      const float length = hh::Distance(corners[i - 1], corners[i]);
      for (float t = 0; t < length; t += 0.5f) points.push_back(hh::Lerp(corners[i - 1], corners[i], t / length));
    }
    if (!corners.empty()) points.push_back(corners.back());
    return points;
  }
};

// The last level: taking the flame and walking to the car wins nothing; the way out opens with the
// car keys, which only a hit on the keeper brings.
TEST_F(LevelTaskTest, TheLastLevelsWayOutOpensOnlyWithTheKeysTheHitBrings) {
  Enter(7);
  RunIntro();
  GrabWhatIsInReach();  // the flame burns in the hand at the start
  ASSERT_EQ(Handler().itemsCount, 1);
  hh::GameObject* finish = Handler().SafePlace.Get();
  const hh::Vec3 car = finish->transform().Position();
  EXPECT_FALSE(finish->ActiveSelf());
  PutPlayer(car);
  rt.RunFor(2);
  EXPECT_FALSE(Find("lvl9Cam"));
  EXPECT_EQ(completes, 0);

  PutPlayer(car + hh::Vec3(-6, 0, 0));
  hh::GameObject* keeper = Handler().Enemy.Get();
  Find("Flame")->GetComponent<ThrowObject>()->OnTriggerEnter(*keeper->GetComponent<hh::Collider>());
  rt.RunFor(12.2);
  ASSERT_TRUE(Find("CarKeys")) << "the keys show where the keeper burnt";
  EXPECT_TRUE(finish->ActiveSelf());
  EXPECT_LT(hh::Distance(finish->transform().Position(), car), 0.01f);
  PutPlayer(Find("CarKeys")->transform().Position() + hh::Vec3(0, -2.2f, -1));
  GrabWhatIsInReach();
  EXPECT_EQ(Handler().itemsCount, 2);
  PutPlayer(car);
  rt.RunFor(1);
  EXPECT_TRUE(Find("lvl9Cam"));
  EXPECT_TRUE(RunToOutcome(12));
  EXPECT_EQ(completes, 1);
}

// CUT works on the rope: once the glass is taken it shows only within a few steps of the back gate.
TEST_F(LevelTaskTest, CutShowsOnlyWithinReachOfTheRope) {
  Enter(5);
  RunIntro();
  hh::GameObject* glass = Handler().CurrentLevel().LevelItems.at(0).Get();
  PutPlayer(glass->transform().Position() + hh::Vec3(0, -0.97f, 1.0f));
  GrabWhatIsInReach();
  hh::GameObject* cut = Player().GetComponent<PlayerManager>()->RopCutButton.Get();
  rt.Step(kFrame);
  EXPECT_FALSE(cut->ActiveInHierarchy()) << "CUT from the woodpile, 30 m from the rope";
  const hh::Vec3 gate = Handler().SafePlace->transform().Position();  // just inside the back gate
  PutPlayer(gate + hh::Vec3(0, 0, 12));
  rt.Step(kFrame, 3);
  EXPECT_FALSE(cut->ActiveInHierarchy()) << "CUT 12 m from the rope";
  PutPlayer(gate + hh::Vec3(0, 0, 2.5f));
  rt.Step(kFrame, 3);
  ASSERT_TRUE(cut->ActiveInHierarchy()) << "no CUT by the gate";
  PutPlayer(gate + hh::Vec3(0, 0, 12));
  rt.Step(kFrame, 3);
  EXPECT_FALSE(cut->ActiveInHierarchy()) << "CUT stays with the player who walks off";
}

// The tyre level's ending: the keeper staged before the turned tyre camera comes at the player
// through the garage door, its face to him, rather than walking off with its back to the camera.
TEST_F(LevelTaskTest, TheStagedKeeperComesAtThePlayerThroughTheGarageDoor) {
  Enter(4);
  RunIntro();
  hh::GameObject* pump = Handler().CurrentLevel().LevelItems.at(0).Get();
  PutPlayer(pump->transform().Position() + hh::Vec3(0, -0.35f, -1.0f));
  GrabWhatIsInReach();
  PutPlayer(Handler().SafePlace->transform().Position());
  rt.Step(kFrame, 3);
  ASSERT_TRUE(Handler().lvl8check) << "the finish stage has not begun";
  Find("HoldButton")->GetComponent<LongButtonClick>()->OnPointerDown();
  hh::GameObject& keeper = *Handler().Enemy;
  const hh::Vec3 staged = Find("EnemySpecialPos")->transform().Position();
  ASSERT_TRUE(RunUntil([&] { return Flat(keeper.transform().Position(), staged) < 0.1f; }, 4)) << "never staged";
  auto faces = [&](hh::Vec3 target) {
    hh::Vec3 to = target - keeper.transform().Position(), ahead = keeper.transform().Forward();
    to.y = ahead.y = 0;
    return glm::dot(glm::normalize(ahead), glm::normalize(to)) > 0.5f;
  };
  EXPECT_TRUE(faces(Find("EndCam2")->transform().Position())) << "staged with its back to the camera";
  int facing = 0, samples = 0;
  for (int frame = 0; frame < 120 && Handler().Enemy; ++frame, rt.Step(kFrame)) {
    facing += faces(Player().transform().Position());
    ++samples;
  }
  EXPECT_GT(facing, samples * 9 / 10) << "the keeper turned its back on the player";
  EXPECT_LT(Flat(keeper.transform().Position(), Player().transform().Position()),
            Flat(staged, Player().transform().Position()));
}

// A shut door blocks the player; a step from it DOOR shows, and once the door has swung open the
// player walks through.
TEST_F(LevelTaskTest, AShutDoorBlocksThePlayerUntilDoorOpensIt) {
  Enter(2);  // the keeper's round keeps to the back yard
  RunIntro();
  hh::GameObject* hinge = Find("Map/House/Doors/KitchenDoor/Hinge");
  ASSERT_NE(hinge, nullptr);
  const hh::Vec3 door = hinge->transform().Parent()->Position();  // the doorway's middle
  auto* body = Player().GetComponent<hh::CharacterController>();
  auto walkWest = [&](float metres) {
    for (float gone = 0; gone < metres; gone += 0.05f) {
      hh::testing::World().physics().MoveController(*body, {-0.05f, 0, 0});
      rt.Step(kFrame);
    }
    return Player().transform().Position().x;
  };
  PutPlayer(door + hh::Vec3(1.2f, 0, 0));  // in the hall, facing the kitchen door
  rt.Step(kFrame);
  EXPECT_GT(walkWest(2.5f), door.x + 0.2f) << "walked through the shut door";
  hh::GameObject* doorControl = Find("DoorButton");
  ASSERT_NE(doorControl, nullptr) << "no DOOR at the door";
  doorControl->GetComponent<hh::Button>()->onClick.Invoke();
  rt.RunFor(1.6);
  EXPECT_LT(walkWest(2.5f), door.x - 1.0f) << "the open door still blocks";
  PutPlayer(door + hh::Vec3(6, 0, 0));
  rt.Step(kFrame, 3);
  EXPECT_FALSE(Find("DoorButton")) << "DOOR stays up away from the doors";
}

// No item is taken through a wall: wherever a player standing on the ground would touch an item's
// reach volume, his eye sees the item.
TEST_F(LevelTaskTest, NoItemIsWithinReachThroughAWall) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    EnterAfresh(index);
    const float ground = Handler().CurrentLevel().Playerpos->transform().Position().y;
    for (const auto& item : Handler().CurrentLevel().LevelItems) {
      if (item->Name() == "Flame" || item->Name() == "CarKeys") continue;  // in the hand, or shown later
      const hh::Vec3 at = item->transform().Position();
      const auto* volume = item->GetComponent<hh::SphereCollider>();
      ASSERT_NE(volume, nullptr) << item->Name();
      const hh::Vec3 scale = item->transform().LossyScale();
      const float reach = volume->radius * std::max({scale.x, scale.y, scale.z}) + kBodyRadius;
      int blocked = 0;
      for (float dx = -reach; dx <= reach; dx += 0.1f)
        for (float dz = -reach; dz <= reach; dz += 0.1f) {
          const float dy = std::clamp(at.y, ground + kBodyLow, ground + kBodyHigh) - at.y;
          if (dx * dx + dz * dz + dy * dy > reach * reach) continue;  // not touching
          const hh::Vec3 eye{at.x + dx, ground + kEye, at.z + dz};
          if (!Standable(eye - hh::Vec3(0, kEye - 1.0f, 0))) continue;
          const hh::Vec3 to = at - eye;
          const float length = glm::length(to);
          auto hit = hh::testing::World().physics().Raycast(eye, to / length, length, hh::testing::World().physics().DefaultRaycastLayers(),
                                          hh::TriggerQuery::Ignore);
          if (hit && hit->distance < length - 0.3f) ++blocked;
        }
      EXPECT_EQ(blocked, 0) << item->Name() << " is in reach from behind a wall";
    }
  }
}

// The keeper on the level that tells of its 30 m hearing: the way to the gate passes within its
// hearing somewhere on its round (the level can be lost), while the start stays out of it.
TEST_F(LevelTaskTest, OnTheThirtyMetreLevelTheKeepersRoundThreatensTheWayToTheGate) {
  Enter(1);
  rt.Step(kFrame);
  const Level& row = Handler().CurrentLevel();
  const hh::Vec3 start = row.Playerpos->transform().Position();
  std::vector<hh::Vec3> round;
  const auto ways = row.Waypoints->transform().Children();
  for (size_t i = 0; i < ways.size(); ++i) {
    std::vector<hh::Vec3> leg = Walk(ways[i]->Position(), ways[(i + 1) % ways.size()]->Position());
    round.insert(round.end(), leg.begin(), leg.end());
  }
  ASSERT_FALSE(round.empty());
  float closest = 1e9f, closestToStart = 1e9f;
  for (hh::Vec3 step : Walk(start, row.SafePlace->transform().Position()))
    for (hh::Vec3 keeper : round) closest = std::min(closest, Flat(step, keeper));
  for (hh::Vec3 keeper : round) closestToStart = std::min(closestToStart, Flat(start, keeper));
  EXPECT_LT(closest, 30.0f - 3.0f) << "the round keeps out of hearing of the whole way";
  EXPECT_GT(closestToStart, 30.0f) << "the keeper hears the player where he starts";
}

}  // namespace
