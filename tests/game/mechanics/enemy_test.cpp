#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "game/mechanics/EnemyScript.h"
#include "tests/game/mechanics/mechanics_fixture.h"

namespace {

class EnemyTest : public MechanicsTest {
 protected:
  // An enemy at the origin with three children, a waypoint far away and the player on the +x axis.
  EnemyScript& MakeEnemy(float chase = 5.0f, float catchRadius = 1.0f) {
    hh::GameObject* e = level->Enemy.Get();
    for (int i = 0; i < 3; ++i) rt.CreateObject("Part" + std::to_string(i), e);
    agent = e->AddComponent<hh::NavAgent>();
    body = e->AddComponent<hh::Rigidbody>();
    body->isKinematic = true;
    animator = e->AddComponent<hh::Animator>();
    hh::GameObject* way = rt.CreateObject("Way0");
    way->SetTag("Way");
    way->transform().SetPosition({0, 0, -20});
    camera = rt.CreateObject("Main Camera");
    camera->AddComponent<hh::Camera>();
    camera->transform().SetPosition({0, 1.6f, -3});
    deadCam = Make("DeadCam", false);
    enemy = e->AddComponent<EnemyScript>();
    SetField(*enemy, "AreaToChase", chase);
    SetField(*enemy, "AreaToCatch", catchRadius);
    SetField(*enemy, "objectToChase", hh::Ref<hh::GameObject>(player));
    SetField(*enemy, "enemy", hh::Ref<hh::Rigidbody>(body));
    enemy->mainCamera = camera->GetComponent<hh::Camera>();
    enemy->DeadCam = deadCam;
    return *enemy;
  }
  void PlacePlayer(float x) { player->transform().SetPosition({x, 0, 0}); }

  EnemyScript* enemy = nullptr;
  hh::NavAgent* agent = nullptr;
  hh::Rigidbody* body = nullptr;
  hh::Animator* animator = nullptr;
  hh::GameObject* camera = nullptr;
  hh::GameObject* deadCam = nullptr;
};

struct RadiusCase {
  float distance;
  bool chasing;
  bool caught;
};

TEST_F(EnemyTest, RadiiChaseAtAreaToChaseAndCatchAtAreaToCatch) {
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
    EXPECT_EQ(animator->TriggerCount(c.caught ? "attack" : c.chasing ? "run" : "walk"), 1) << c.distance;
  }
}

TEST_F(EnemyTest, LevelIndexOneChasesWithinThirtyWhateverTheSceneSets) {
  for (int index : {0, 1}) {
    Restart();
    SetLevel(index);
    MakeEnemy(5.0f, 1.0f);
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
  EXPECT_FLOAT_EQ(hh::Time::Scale(), 0.4f);
  EXPECT_FALSE(level->PlayerControlsUI->ActiveSelf());
  EXPECT_TRUE(deadCam->ActiveSelf());
  const double caughtAt = hh::Time::RealNow();
  while (fails == 0 && hh::Time::RealNow() - caughtAt < 7) rt.Step();
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_NEAR(hh::Time::RealNow() - caughtAt, 5.5, 1.0 / 30);
  rt.RunFor(3);
  EXPECT_EQ(fails, 1);  // the catch runs once
}

TEST_F(EnemyTest, CatchOnLevelIndexFourAfterTheFinishStageWins) {
  SetLevel(4);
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
  EXPECT_EQ(camera->transform().Position(), start);
}

TEST_F(EnemyTest, WithoutWaypointsTheEnemyStandsAndLogs) {
  MakeEnemy();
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
  PlacePlayer(50.0f);
  rt.Step();
  EXPECT_EQ(body->constraints, hh::Freeze::All);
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
  EXPECT_TRUE(heard.empty()) << "patrolling on is no change";
  PlacePlayer(3.0f);
  rt.Step(1.0 / 60, 3);
  PlacePlayer(50.0f);
  rt.Step(1.0 / 60, 3);
  const std::vector<std::pair<EnemyStates, EnemyStates>> expected = {
      {EnemyStates::Patrolling, EnemyStates::Chasing}, {EnemyStates::Chasing, EnemyStates::Patrolling}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(otherHeard, 2);
  hh::Destroy(watcher);
  rt.Step();  // gone at the end of this frame
  PlacePlayer(3.0f);
  rt.Step(1.0 / 60, 2);
  PlacePlayer(0.5f);
  rt.Step(1.0 / 60, 2);
  EXPECT_EQ(heard.size(), 2u) << "a listener whose owner is gone hears nothing";
  EXPECT_EQ(otherHeard, 4) << "chasing, then the catch";
  EXPECT_EQ(enemy->CurrentState(), EnemyStates::Catch);
}

TEST_F(EnemyTest, ASecondEnemyDoesNotReplaceTheFirst) {
  MakeEnemy();
  auto* second = rt.CreateObject("Enemy2")->AddComponent<EnemyScript>();
  EXPECT_EQ(EnemyScript::Instance.Get(), enemy);
  EXPECT_NE(EnemyScript::Instance.Get(), second);
}

}  // namespace
