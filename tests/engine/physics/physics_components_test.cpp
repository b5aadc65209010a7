/*
 * Tests colliders, rigid bodies and character controllers as components on game objects in the
 * shared test world. The fixture's helpers create boxes and a player and advance the world by
 * whole fixed steps, and the tests then read transforms, ray hits or a log of contact callbacks.
 * Several checks are made on purpose without a step in between, to show which changes take effect
 * at once. Others depend on an exact number of steps, since contacts are reported step by step.
 */
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh {
namespace {

// Writes "enter Tag", "stay Tag", "exit Tag" for every contact this object receives.
class ContactLog : public Component {
 public:
  // Events in order of arrival, each with the tag the other object had at the time of the call.
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().Tag()); }
  void OnTriggerStay(Collider& other) override { events.push_back("stay " + other.gameObject().Tag()); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().Tag()); }
  int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
};

class PhysicsScene : public ::testing::Test {
 protected:
  // Uses the fixed delta as the frame length, so that n frames give n physics steps and events can
  // be counted exactly.
  static void FixedSteps(int n) { hh::testing::World().Step(hh::testing::World().time().FixedDelta(), n); }

  GameObject* Box(std::string name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject* o = hh::testing::World().CreateObject(std::move(name));
    o->transform().localPosition = position;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
  // The player is 1.8 high around its own position, so on a floor at y = 0 it stands at y = 0.9.
  // The tests that place it at 0.92 start it just above the floor.
  GameObject* Player(Vec3 position) {
    GameObject* o = hh::testing::World().CreateObject("Player");
    o->SetTag("Player");
    o->transform().localPosition = position;
    auto* cc = o->AddComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 1.8f;
    return o;
  }
};

TEST_F(PhysicsScene, TriggerReportsEnterStayExitToBothObjectsWithTags) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* item = Box("Item", {0, 1, 0}, {2, 2, 2}, true);
  item->SetTag("itemstoGrab");
  auto* itemLog = item->AddComponent<ContactLog>();
  GameObject* player = Player({5, 0.92f, 0});
  auto* playerLog = player->AddComponent<ContactLog>();

  FixedSteps(5);
  EXPECT_TRUE(itemLog->events.empty());  // the floor never reports, both being static
  // The item covers x = -1..1, so the player goes from well outside to well inside by a plain
  // change of its transform, which the next step has to notice.
  player->transform().localPosition = {0.5f, 0.92f, 0};
  FixedSteps(3);
  // Three steps give one enter and two stays: the step that reports the enter does not report a
  // stay as well.
  EXPECT_EQ(itemLog->events, (std::vector<std::string>{"enter Player", "stay Player", "stay Player"}));
  EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter itemstoGrab", "stay itemstoGrab", "stay itemstoGrab"}));
  // From x = 0.5 to about 5.5, clear of the item, so the next step ends the contact.
  player->GetComponent<CharacterController>()->Move({5, 0, 0});
  FixedSteps(2);
  EXPECT_EQ(itemLog->events.back(), "exit Player");
  EXPECT_EQ(playerLog->Count("exit itemstoGrab"), 1);
  // Still two: the step that reports the exit adds no stay.
  EXPECT_EQ(playerLog->Count("stay itemstoGrab"), 2);
}

TEST_F(PhysicsScene, DisablingAColliderMidContactDeliversExitOnceAndStopsStays) {
  GameObject* finish = Box("Finish", {0, 1, 0}, {2, 2, 2}, true);
  auto* finishLog = finish->AddComponent<ContactLog>();
  GameObject* player = Player({0, 1, 0});
  player->GetComponent<CharacterController>()->useGravity = false;
  auto* playerLog = player->AddComponent<ContactLog>();
  FixedSteps(2);
  // Finish was given no tag, so the player's log names it "Untagged".
  ASSERT_EQ(playerLog->Count("enter Untagged"), 1);

  finish->GetComponent<BoxCollider>()->SetEnabled(false);
  // Checked before any further step: the exit has to arrive during SetEnabled itself, and on both
  // objects.
  EXPECT_EQ(playerLog->events.back(), "exit Untagged");
  EXPECT_EQ(finishLog->events.back(), "exit Player");
  FixedSteps(3);
  // The steps after disabling must not report the exit a second time, and the one stay from the
  // second step remains the last.
  EXPECT_EQ(playerLog->Count("exit Untagged"), 1);
  EXPECT_EQ(playerLog->Count("stay Untagged"), 1);

  finish->GetComponent<BoxCollider>()->SetEnabled(true);
  FixedSteps(1);
  // After being enabled again the overlap counts as a new contact, so a second enter is due on the
  // first step.
  EXPECT_EQ(playerLog->Count("enter Untagged"), 2);
  player->SetActive(false);  // a deactivated object's contacts end too
  EXPECT_EQ(finishLog->Count("exit Player"), 2);
}

TEST_F(PhysicsScene, ThrownBodyFlies_FallsWithGravityAndLandsOnTheFloor) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* flame = hh::testing::World().CreateObject("Flame");
  flame->transform().localPosition = {0, 1.5f, 0};
  flame->AddComponent<SphereCollider>()->radius = 0.2f;
  auto* body = flame->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  // A kinematic body without gravity stands for something being carried, and must not move at all
  // in 20 steps.
  FixedSteps(20);
  EXPECT_EQ(flame->transform().localPosition, Vec3(0, 1.5f, 0));  // carried: nothing moves it

  body->isKinematic = false;
  body->useGravity = true;
  body->AddForce({100, 0, 0});  // 1 kg over one 0.02 s step: 2 m/s
  FixedSteps(1);
  EXPECT_NEAR(body->Velocity().x, 2.0f, 0.1f);
  FixedSteps(150);
  // After three seconds the sphere rests on the floor with its centre one radius, 0.2, above it.
  EXPECT_NEAR(flame->transform().localPosition.y, 0.2f, 0.03f);
  EXPECT_GT(flame->transform().localPosition.x, 0.5f);
}

TEST_F(PhysicsScene, NearlyStoppedTimeNearlyStopsTheSimulation) {
  GameObject* ball = hh::testing::World().CreateObject("Ball");
  ball->transform().localPosition = {0, 10, 0};
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  // Five seconds shrink to 0.0005 s of game time. At full speed the ball would fall more than 100
  // units.
  hh::testing::World().time().SetScale(0.0001f);
  hh::testing::World().RunFor(5.0);
  EXPECT_NEAR(ball->transform().localPosition.y, 10.0f, 1e-3f);
}

TEST_F(PhysicsScene, FrozenBodyKeepsItsPlaceUnderGravity) {
  GameObject* enemy = hh::testing::World().CreateObject("Enemy");
  enemy->transform().localPosition = {0, 3, 0};
  enemy->AddComponent<CapsuleCollider>();
  // There is no floor in this scene, so nothing but the constraint holds the body up.
  enemy->AddComponent<Rigidbody>()->constraints = Freeze::All;
  FixedSteps(50);
  EXPECT_NEAR(enemy->transform().localPosition.y, 3.0f, 1e-4f);
}

TEST_F(PhysicsScene, RayCastGivesTheFirstColliderAndItsObjectOnTheMaskedLayers) {
  // Define returns the layer's index, which has to be shifted into a bit before it can serve as a
  // ray mask.
  const int interactable = hh::testing::World().layers().Define("Interactable");
  GameObject* wall = Box("Wall", {0, 0, 4}, {2, 2, 0.2f});
  GameObject* enemy = Box("Enemy", {0, 0, 8}, {1, 2, 1});
  enemy->SetLayer(interactable);
  auto hit = hh::testing::World().physics().Raycast({0, 0, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, wall);
  EXPECT_EQ(hit->collider, wall->GetComponent<BoxCollider>());
  // The mask admits just the enemy's layer, so the ray passes through the wall in front of it.
  hit = hh::testing::World().physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, 1u << interactable);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, enemy);
  // The wall's near face is at z = 4 - 0.1 = 3.9, just out of reach of a ray 3.8 long.
  EXPECT_FALSE(hh::testing::World().physics().Raycast({0, 0, 0}, {0, 0, 1}, 3.8f));
  wall->transform().localPosition = {0, 0, 30};  // moved this frame: the ray sees it moved
  EXPECT_EQ(hh::testing::World().physics().Raycast({0, 0, 0}, {0, 0, 1}, 20)->gameObject, enemy);
}

// Level geometry marked static is taken as it stands on the first step after it is enabled (set
// up after AddComponent, as scene code does) and left alone after it, until it is enabled again.
TEST_F(PhysicsScene, StaticColliderSettlesOnItsFirstStepAndIsPickedUpAgainOnlyWhenReEnabled) {
  GameObject* wall = Box("Wall", {0, 0, 4}, {2, 2, 0.2f});
  wall->GetComponent<BoxCollider>()->isStatic = true;
  wall->transform().localPosition = {0, 0, 6};
  // Returns -1 for a miss, so that a lost wall shows up as a wrong distance and not as a read from
  // an empty result.
  auto distance = [] {
    auto hit = hh::testing::World().physics().Raycast({0, 0, 0}, {0, 0, 1}, 20);
    return hit ? hit->distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 5.9f, 1e-3f);  // not stepped yet: the ray still sees it as it is now
  FixedSteps(1);
  // The wall has settled by now, so neither the new position nor the new size may reach the
  // simulation: the ray still finds the old face at 6 - 0.1 = 5.9.
  wall->transform().localPosition = {0, 0, 10};
  wall->GetComponent<BoxCollider>()->size = {2, 2, 2};
  FixedSteps(3);
  EXPECT_NEAR(distance(), 5.9f, 1e-3f);
  wall->SetActive(false);
  wall->SetActive(true);
  // Enabling it again takes up both changes without a step: centre 10 less half of the new depth 2
  // gives 9.
  EXPECT_NEAR(distance(), 9.0f, 1e-3f);

  // A static collider that a body moves follows it all the same.
  GameObject* crate = Box("Crate", {3, 3, 0}, {1, 1, 1});
  crate->GetComponent<BoxCollider>()->isStatic = true;
  crate->AddComponent<Rigidbody>();
  // Half a second of free fall is about 1.2 units, which takes the crate from y = 3 to below 2.
  FixedSteps(25);
  EXPECT_LT(crate->transform().Position().y, 2.0f);
  // Compares the body inside the simulation with the object's transform, as a static collider left
  // behind would differ here.
  EXPECT_NEAR(hh::testing::World().physics().World().Position(crate->GetComponent<BoxCollider>()->Body()).y, crate->transform().Position().y,
              1e-4f);
}

TEST_F(PhysicsScene, ControllerFallsUnderGravityAndStandsGroundedOnTheFloor) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  Box("Wall", {2, 1.5f, 0}, {1, 3, 20});
  GameObject* player = Player({0, 3, 0});
  auto* cc = player->GetComponent<CharacterController>();
  FixedSteps(100);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(player->transform().localPosition.y, 0.9f, 0.05f);
  // Asks for 4 units in all, but the wall's face at x = 1.5 stops the player one radius short, at
  // 1.1. The moves act at once, with no step between them.
  for (int i = 0; i < 40; ++i) cc->Move({0.1f, 0, 0});
  EXPECT_NEAR(player->transform().localPosition.x, 1.5f - 0.4f, 0.05f);
  FixedSteps(5);
  EXPECT_TRUE(cc->IsGrounded());
}

}  // namespace
}  // namespace hh
