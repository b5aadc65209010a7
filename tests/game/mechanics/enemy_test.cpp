/*
 * Checks the enemy's cycle of patrol, chase and catch, the win or loss that follows a catch, and
 * the listeners told of state changes. A test sets the level index if it matters, builds the enemy
 * with MakeEnemy, places the player and steps frames; the distance between the two then picks the
 * state. Most tests only move the player, while KeeperBehindAWallTest bakes a navigation mesh and
 * lets the agent walk a real path round an obstacle.
 */
#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "game/mechanics/EnemyScript.h"
#include "tests/game/mechanics/mechanics_fixture.h"
#include "tests/support/test_engine.h"

namespace {

class EnemyTest : public MechanicsTest {
 protected:
  // An enemy at the origin with three children, a waypoint far away and the player on the +x axis.
  EnemyScript& MakeEnemy(float chase = 5.0f, float catchRadius = 1.0f) {
    hh::GameObject* e = level->Enemy.Get();
    // Children, agent, body and animator all exist before EnemyScript is added below, so the
    // script can look them up at whatever point it needs them.
    for (int i = 0; i < 3; ++i) rt.CreateObject("Part" + std::to_string(i), e);
    agent = e->AddComponent<hh::NavAgent>();
    body = e->AddComponent<hh::Rigidbody>();
    body->isKinematic = true;
    animator = e->AddComponent<hh::Animator>();
    hh::GameObject* way = rt.CreateObject("Way0");
    way->SetTag("Way");
    // The waypoint lies on the -z axis, away from the player's +x axis. Its tag is what makes it
    // part of the patrol.
    way->transform().SetPosition({0, 0, -20});
    camera = rt.CreateObject("Main Camera");
    camera->AddComponent<hh::Camera>();
    camera->transform().SetPosition({0, 1.6f, -3});
    deadCam = Make("DeadCam", false);
    enemy = e->AddComponent<EnemyScript>();
    // These fields are set by name, so renaming one in EnemyScript means changing the string here
    // as well.
    SetField(*enemy, "AreaToChase", chase);
    SetField(*enemy, "AreaToCatch", catchRadius);
    SetField(*enemy, "objectToChase", hh::Ref<hh::GameObject>(player));
    SetField(*enemy, "enemy", hh::Ref<hh::Rigidbody>(body));
    enemy->mainCamera = camera->GetComponent<hh::Camera>();
    enemy->DeadCam = deadCam;
    return *enemy;
  }
  // The enemy stands at the origin, so x is also the distance between the two.
  void PlacePlayer(float x) { player->transform().SetPosition({x, 0, 0}); }
  // Runs frames until `done` holds or `seconds` of real time have passed; true when it held.
  template <class F>
  bool RunFor(F done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60) rt.Step(1.0 / 60);
    return done();
  }

  EnemyScript* enemy = nullptr;
  hh::NavAgent* agent = nullptr;
  hh::Rigidbody* body = nullptr;
  hh::Animator* animator = nullptr;
  hh::GameObject* camera = nullptr;
  hh::GameObject* deadCam = nullptr;
};

// A player distance and the state expected after one frame; both flags false means the enemy is
// still patrolling.
struct RadiusCase {
  float distance;
  bool chasing;
  bool caught;
};

TEST_F(EnemyTest, RadiiChaseAtAreaToChaseAndCatchAtAreaToCatch) {
  // Both radii include their edge: 5.0 chases and 5.01 does not, 1.0 catches and 1.01 still
  // chases. A catch also leaves SoundCheck false, as the last case expects.
  const RadiusCase cases[] = {{5.01f, false, false}, {5.0f, true, false}, {1.01f, true, false}, {1.0f, false, true}};
  for (const RadiusCase& c : cases) {
    Restart();
    MakeEnemy(5.0f, 1.0f);
    PlacePlayer(c.distance);
    rt.Step();
    EXPECT_EQ(enemy->SoundCheck, c.chasing) << c.distance;
    EXPECT_EQ(enemy->PlayerCaptured, c.caught) << c.distance;
    if (!c.caught) {
      EXPECT_FLOAT_EQ(agent->speed, c.chasing ? 3.5f : 2.0f) << c.distance;
    }
    // A count of exactly one shows that the trigger for the state was fired on entering it.
    EXPECT_EQ(animator->TriggerCount(c.caught ? "attack" : c.chasing ? "run" : "walk"), 1) << c.distance;
  }
}

TEST_F(EnemyTest, LevelIndexOneChasesWithinThirtyWhateverTheSceneSets) {
  for (int index : {0, 1}) {
    Restart();
    SetLevel(index);
    MakeEnemy(5.0f, 1.0f);
    // 29.5 is far outside the 5 set on the component but inside the 30 that level index 1 uses, so
    // only that index may chase.
    PlacePlayer(29.5f);
    rt.Step(1.0 / 60, 2);
    EXPECT_EQ(enemy->SoundCheck, index == 1) << index;
  }
}

TEST_F(EnemyTest, CatchShowsFailedPanelAfterFiveAndAHalfRealSecondsAtTimeScaleFourTenths) {
  MakeEnemy();
  PlacePlayer(0.5f);
  rt.Step();
  ASSERT_TRUE(enemy->PlayerCaptured);
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.4f);
  EXPECT_FALSE(level->PlayerControlsUI->ActiveSelf());
  EXPECT_TRUE(deadCam->ActiveSelf());
  // The wait is measured in real time because the catch slows the game to 0.4: 5.5 real seconds
  // are only 2.2 s of game time. The loop gives up at 7 s, so a missing call fails the test
  // instead of hanging it.
  const double caughtAt = hh::testing::World().time().RealNow();
  while (fails == 0 && hh::testing::World().time().RealNow() - caughtAt < 7) rt.Step();
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_NEAR(hh::testing::World().time().RealNow() - caughtAt, 5.5, 1.0 / 30);
  rt.RunFor(3);
  EXPECT_EQ(fails, 1);  // the catch runs once
}

TEST_F(EnemyTest, CatchOnLevelIndexFourAfterTheFinishStageWins) {
  SetLevel(4);
  // The finish trigger sets this flag when it starts its closing stage on level index 4. With it
  // set, being caught completes the level instead of failing it.
  level->lvl8check = true;
  MakeEnemy();
  PlacePlayer(0.5f);
  rt.RunFor(6);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(fails, 0);
}

TEST_F(EnemyTest, CatchShakesTheCameraForShakeTimeOfGameTimeThenPutsItBack) {
  MakeEnemy();
  const hh::Vec3 start = camera->transform().Position();
  PlacePlayer(0.5f);
  rt.Step();
  rt.RunFor(1.0);  // 0.4 s of game time: still shaking
  EXPECT_GT(hh::Distance(camera->transform().Position(), start), 0.0f);
  rt.RunFor(1.6);  // past 2.5 s of real time
  // Exact equality: the camera has to be put back on its starting position, not merely end up near
  // it.
  EXPECT_EQ(camera->transform().Position(), start);
}

TEST_F(EnemyTest, WithoutWaypointsTheEnemyStandsAndLogs) {
  MakeEnemy();
  // With its only waypoint inactive the enemy finds none by tag. It then skips the distance checks
  // too: the player at 0.5 is well inside the catch radius and is still not caught.
  rt.FindWithTag("Way")->SetActive(false);
  hh::LogCapture log;
  PlacePlayer(0.5f);
  rt.Step(1.0 / 60, 2);
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Player Have no WayPoints"));
  EXPECT_FALSE(enemy->PlayerCaptured);
  EXPECT_FALSE(enemy->SoundCheck);
}

TEST_F(EnemyTest, PatrolOutsideChaseFreezesTheBody) {
  MakeEnemy();
  // Ten times the chase radius, so the first frame leaves the enemy patrolling.
  PlacePlayer(50.0f);
  rt.Step();
  EXPECT_EQ(body->constraints, hh::Freeze::All);
}

// A 40 m floor with a wall (x -10..10 at z 0) between the keeper's side and the player's: its way to
// a player heard through the wall goes round an end of it, out of its chase radius.
class KeeperBehindAWallTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    hh::NavGeometry g;
    // The floor's top is at y 0 and reaches 20 m each way. The wall below is 20 m long and 1 m
    // thick, which leaves 10 m open at either end.
    g.AddBox(hh::Mat4(1), {0, -0.5f, 0}, {40, 1, 40}, true);
    g.AddBox(hh::Mat4(1), {0, 1, 0}, {20, 2, 1}, false);
    auto baked = hh::NavMesh::Bake(g, {});
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without a mesh.
    ASSERT_TRUE(baked) << baked.error;
    mesh = baked.mesh;
    MakeEnemy(5.0f, 1.0f);
    agent->UseMesh(mesh);
    agent->speed = 2.0f;
    agent->acceleration = 10.0f;
    // Its one waypoint is at the wall, right across from the player.
    rt.FindWithTag("Way")->transform().SetPosition({0, 0, -1.5f});
    // The keeper starts 6 m from the player, outside its radius of 5. Walking to the waypoint at z
    // -1.5 would bring it to 3.5 m, so it hears him on the way, at about z -3. An end of the wall
    // is some 10 m to the side, well out of that radius again.
    level->Enemy->transform().SetPosition({0, 0, -4});
    player->transform().SetPosition({0, 0, 2});
  }
  std::shared_ptr<hh::NavMesh> mesh;
};

TEST_F(KeeperBehindAWallTest, ItGoesRoundTheWallForAPlayerItHeardAndCatchesHim) {
  float mostStill = 0, still = 0;
  hh::Vec3 last = level->Enemy->transform().Position();
  for (int frame = 0; frame < 60 * 40 && !enemy->PlayerCaptured; ++frame) {
    rt.Step(1.0 / 60);
    const hh::Vec3 now = level->Enemy->transform().Position();
    // Adds up the time of successive frames that moved less than a millimetre and starts from zero
    // at the first real move. mostStill keeps the longest standstill, so a keeper that dithers or
    // stops at the wall for a second fails even if it catches the player later.
    still = hh::Distance(now, last) < 1e-3f ? still + 1.0f / 60 : 0;
    mostStill = std::max(mostStill, still);
    last = now;
  }
  EXPECT_TRUE(enemy->PlayerCaptured) << "the keeper stands at " << last.x << ", " << last.z;
  EXPECT_LT(mostStill, 1.0f);
}

TEST_F(KeeperBehindAWallTest, APlayerGoneFromWhereItHeardHimIsGivenUpAndTheLoopWalkedAgain) {
  rt.RunFor(2.0);  // heard: it makes for the player round the wall
  ASSERT_TRUE(enemy->SoundCheck);
  // z 60 is also beyond the floor's edge at 20, so the keeper can only be running to the
  // remembered place.
  player->transform().SetPosition({0, 0, 60});  // gone, far out of hearing
  rt.RunFor(1.0);
  EXPECT_TRUE(enemy->SoundCheck) << "it runs on to where it heard him";
  ASSERT_TRUE(RunFor([&] { return !enemy->SoundCheck; }, 30));
  // Read in the frame in which the chase is given up, so it shows how near the keeper came to
  // where the player was heard.
  EXPECT_LT(hh::Distance(level->Enemy->transform().Position(), {0, 0, 2}), 1.5f);  // it went to look
  EXPECT_FLOAT_EQ(agent->speed, 2.0f);
  EXPECT_EQ(agent->Destination(), hh::Vec3(0, 0, -1.5f));  // back to its loop
}

TEST_F(EnemyTest, StateListenersHearEachChangeOnceAfterItsFrameAndLeaveWithTheirOwner) {
  MakeEnemy(5.0f, 1.0f);
  hh::GameObject* watcher = rt.CreateObject("Watcher");
  std::vector<std::pair<EnemyStates, EnemyStates>> heard;
  int otherHeard = 0;
  enemy->AddStateListener(*watcher->AddComponent<hh::Component>(),
                          [&](EnemyStates from, EnemyStates to) { heard.emplace_back(from, to); });
  enemy->AddStateListener(*rt.CreateObject("Other")->AddComponent<hh::Component>(),
                          [&](EnemyStates, EnemyStates) { ++otherHeard; });
  PlacePlayer(50.0f);
  rt.Step(1.0 / 60, 3);
  // Three frames of patrolling, the first included, must not be reported as a change.
  EXPECT_TRUE(heard.empty()) << "patrolling on is no change";
  PlacePlayer(3.0f);
  rt.Step(1.0 / 60, 3);
  PlacePlayer(50.0f);
  rt.Step(1.0 / 60, 3);
  // Three frames were run in each state, yet each change may appear only once.
  const std::vector<std::pair<EnemyStates, EnemyStates>> expected = {
      {EnemyStates::Patrolling, EnemyStates::Chasing}, {EnemyStates::Chasing, EnemyStates::Patrolling}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(otherHeard, 2);
  hh::Destroy(watcher);
  rt.Step();  // gone at the end of this frame
  PlacePlayer(3.0f);
  // The watcher was already destroyed in the previous frame, so from here only the other
  // listener's count grows: 3 with the chase, 4 with the catch.
  rt.Step(1.0 / 60, 2);
  PlacePlayer(0.5f);
  rt.Step(1.0 / 60, 2);
  EXPECT_EQ(heard.size(), 2u) << "a listener whose owner is gone hears nothing";
  EXPECT_EQ(otherHeard, 4) << "chasing, then the catch";
  EXPECT_EQ(enemy->CurrentState(), EnemyStates::Catch);
}

TEST_F(EnemyTest, ASecondEnemyDoesNotReplaceTheFirst) {
  MakeEnemy();
  // No frame is run after this, so the check covers what adding a second component does by itself.
  auto* second = rt.CreateObject("Enemy2")->AddComponent<EnemyScript>();
  EXPECT_EQ(EnemyScript::Instance.Get(), enemy);
  EXPECT_NE(EnemyScript::Instance.Get(), second);
}

}  // namespace
