/*
 * Builds a small scene in the shared test world, sends a navigation agent through it frame by
 * frame and checks where it goes and where it stops. The fixture lays out a floor, a wall and an
 * enemy carrying the agent, and the movement tests set a destination, advance the world and read
 * the position back. Another test counts the triangles gathered from the scene's colliders. The
 * final one stands outside the fixture and asks the world for a path with no agent at all.
 */
#include "engine/core/runtime.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

class NavScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 20 x 20 floor with a wall across the middle (x = -6..6 at z = 0).
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20})->GetComponent<BoxCollider>()->navWalkable = true;
    // The wall spans x = -6..6 while the floor reaches x = -10..10, which leaves a gap of 4 units
    // at each end to walk through. Its navWalkable flag is left alone, so it counts as an
    // obstacle.
    Box("Wall", {0, 1, 0}, {12, 2, 1});
    GameObject* enemy = hh::testing::World().CreateObject("Enemy");
    enemy->transform().localPosition = {0, 0, -5};
    agent = enemy->AddComponent<NavAgent>();
  }

  GameObject* Box(std::string name, Vec3 position, Vec3 size) {
    GameObject* o = hh::testing::World().CreateObject(std::move(name));
    o->transform().localPosition = position;
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }
  Vec3 Position() const { return agent->transform().Position(); }
  // Ground-plane distance: the mesh surface sits up to a voxel above the floor.
  static float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

  NavAgent* agent = nullptr;
};

TEST_F(NavScene, AgentWalksAroundTheObstacleToItsWaypointAndFacesItsWay) {
  const Vec3 waypoint{0, 0, 5};
  ASSERT_TRUE(agent->SetDestination(waypoint));
  ASSERT_GE(agent->Corners().size(), 2u);  // around an end of the wall
  bool crossedTheWall = false;
  // The cap of 720 frames turns a stuck agent into a failed HasPath check below instead of an
  // endless loop.
  for (int frame = 0; frame < 60 * 12 && agent->HasPath(); ++frame) {
    hh::testing::World().Step();
    const Vec3 p = Position();
    // The wall's footprint widened by 0.4 on each side: |x| < 6.4 and |z| < 0.9. The |= keeps a
    // single bad frame from being forgotten.
    crossedTheWall |= std::abs(p.z) < 0.5f + 0.4f && std::abs(p.x) < 6.0f + 0.4f;
    if (frame == 30) {
      EXPECT_GT(agent->CurrentSpeed(), 0);
      EXPECT_LE(agent->CurrentSpeed(), agent->speed);
      // Corners()[0] is the corner being walked to now. A dot product above 0.9 allows the heading
      // to be about 26 degrees off.
      EXPECT_GT(glm::dot(agent->transform().Forward(), Normalized(agent->Corners()[0] - p)), 0.9f);
    }
  }
  EXPECT_FALSE(crossedTheWall);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_LT(Flat(Position(), waypoint), 0.05f);
}

TEST_F(NavScene, OwnPositionAsDestinationStopsIt) {
  agent->SetDestination({0, 0, 5});
  hh::testing::World().Step(1.0 / 60, 60);
  // Makes sure the agent was really under way, otherwise stopping it would prove nothing.
  ASSERT_GT(Flat(Position(), {0, 0, -5}), 1.0f);
  agent->SetDestination(Position());
  EXPECT_FALSE(agent->HasPath());
  const Vec3 stoppedAt = Position();
  hh::testing::World().Step(1.0 / 60, 60);
  // Exact equality: a further second of frames may not add even a little coasting.
  EXPECT_EQ(Position(), stoppedAt);
}

TEST_F(NavScene, DestinationOffTheMeshLeadsToTheNearestReachablePoint) {
  agent->SetDestination({0, 0, -40});
  hh::testing::World().RunFor(5.0);
  // The floor ends at z = -10 and the mesh stops short of that edge, so the agent should halt near
  // z = -9.4.
  EXPECT_NEAR(Position().z, -10 + 0.6f, 0.3f);
  EXPECT_NEAR(Position().x, 0, 0.1f);
}

TEST_F(NavScene, GameTimeDrivesTheAgent) {
  // At this scale three seconds become 0.0003 s of game time, so an agent moving by unscaled time
  // would be far past the limit below.
  hh::testing::World().time().SetScale(0.0001f);
  agent->SetDestination({0, 0, 5});
  hh::testing::World().RunFor(3.0);
  EXPECT_LT(Flat(Position(), {0, 0, -5}), 0.01f);
}

TEST_F(NavScene, SceneGeometryIsTheStaticSolidColliders) {
  // Each added box has one reason of its own to be left out: a trigger, a box with a rigid body,
  // and one with navIgnore set.
  GameObject* volume = Box("Volume", {5, 1, 5}, {1, 1, 1});
  volume->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* crate = Box("Crate", {-5, 1, 5}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  Box("Ignored", {5, 1, -5}, {1, 1, 1})->GetComponent<BoxCollider>()->navIgnore = true;
  agent->gameObject().AddComponent<CapsuleCollider>();  // an agent never blocks its own way
  const NavGeometry g = NavMesh::GatherScene(hh::testing::World().CurrentScene());
  ASSERT_EQ(g.TriangleCount(), 24u);  // the floor and the wall, twelve each
  EXPECT_EQ(std::count(g.walkable.begin(), g.walkable.end(), 1), 12);
}

TEST(NavPath, ForTheAutomatedPlayerFollowsTheSceneMesh) {
  hh::testing::RenewEngine();
  GameObject* floor = hh::testing::World().CreateObject("Floor");
  auto* box = floor->AddComponent<BoxCollider>();
  box->size = {10, 1, 10};
  // Lowering the box by half its height puts its top at y = 0 while the object itself stays at the
  // origin.
  box->center = {0, -0.5f, 0};
  box->navWalkable = true;
  const auto path = hh::testing::World().nav().FindPath({-3, 0, -3}, {3, 0, 3});
  ASSERT_EQ(path.size(), 2u);
  EXPECT_LT(Distance(path.back(), {3, 0, 3}), 0.2f);
  hh::testing::RenewEngine();
}

}  // namespace
}  // namespace hh
