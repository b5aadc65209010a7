/*
 * Loads a scene from JSON and checks that its enemy can walk a mesh baked from the colliders in
 * that same scene. The text goes to a temporary file, is checked for faults, registered as a scene
 * and loaded at once, after which the enemy is found by path and sent to the far side of the wall.
 * The shared engine is renewed at both ends of the test.
 */
#include "engine/core/runtime.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_file.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hh {
namespace {

constexpr const char* kPlot = R"({
  "objects": [
    { "name": "Floor", "position": [0, -0.5, 0],
      "components": [{ "type": "BoxCollider", "fields": { "size": [20, 1, 20], "navWalkable": true } }] },
    { "name": "Wall", "position": [0, 1, 0],
      "components": [{ "type": "BoxCollider", "fields": { "size": [12, 2, 1] } }] },
    { "name": "Enemy", "tag": "Enemy", "position": [0, 0, -5],
      "components": [{ "type": "CapsuleCollider", "fields": { "center": [0, 1, 0] } },
                     { "type": "Rigidbody", "fields": { "isKinematic": true, "constraints": "FreezeAll" } },
                     { "type": "NavAgent", "fields": { "speed": 2.0, "stoppingDistance": 0.5 } }] }
  ]
})";

TEST(NavSceneFile, EnemyFromASceneFileWalksTheMeshBakedFromItsColliders) {
  hh::testing::RenewEngine();
  const auto path = std::filesystem::path(HH_BINARY_DIR) / "test-tmp" / "NavPlot.json";
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << kPlot;
  // Reports every fault found in the file as a failure of its own instead of stopping at the
  // first.
  for (const std::string& fault : CheckSceneFile(path.string())) ADD_FAILURE() << fault;
  hh::testing::World().Scenes().Register("NavPlot", FileSceneBuilder(path.string()));
  hh::testing::World().LoadSceneNow("NavPlot");
  GameObject* enemy = hh::testing::World().CurrentScene().FindByPath("Enemy");
  ASSERT_TRUE(enemy);
  // The text "FreezeAll" must have become the enum value. The agent is still expected to walk,
  // although its body is kinematic and fully frozen.
  EXPECT_EQ(enemy->GetComponent<Rigidbody>()->constraints, Freeze::All);
  auto* agent = enemy->GetComponent<NavAgent>();
  ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
  // The way round the wall is about 16 units, roughly eight seconds at speed 2, so twelve leave
  // room to spare.
  hh::testing::World().RunFor(12.0);
  const Vec3 p = enemy->transform().Position();
  EXPECT_NEAR(glm::length(Vec2(p.x, p.z - 5)), 0.5f, 0.05f);  // short by the stopping distance
  hh::testing::RenewEngine();
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace hh
