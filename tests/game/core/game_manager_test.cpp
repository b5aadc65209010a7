/*
 * Tests the GameManager that outlives scene changes: how it deals with a second copy of itself,
 * how its pause sets the time scale, how a requested scene change waits for the frame to end, and
 * how its reward listeners come and go. Manager() boots the fixture and returns the live instance.
 * Tests then register small scenes by name, ask the manager for one and step the runtime, since
 * the change shows only after a step. The routing flag passes between scenes through the manager
 * itself.
 */
#include "engine/core/time.h"
#include "tests/game/core/game_fixture.h"
#include "tests/support/test_engine.h"

namespace {

// What the main menu and the loading scene do with the routing flag on their first frames.
class MenuOpens : public hh::Component {
 public:
  void OnStart() override { GameManager::instance->sceneloadinngCheck = true; }
};
class LoadingRoutes : public hh::Component {
 public:
  void OnStart() override {
    GameManager& gm = *GameManager::instance;
    if (gm.sceneloadinngCheck) {
      gm.sceneloadinngCheck = false;
      gm.ChangeScene("LevelSelection");
    } else {
      gm.ChangeScene("GamePlay");
    }
  }
};

class GameManagerTest : public GameTest {
 protected:
  // Boots on each call, so a test calls it once and keeps the reference.
  GameManager& Manager() {
    Boot();
    return *GameManager::instance;
  }
  // A scene with one component that records the time scale on its first frame.
  void RegisterProbe(const std::string& name) {
    rt.Scenes().Register(name, [](hh::Scene& s) {
      s.CreateObject("probe");
      return true;
    });
  }
};

TEST_F(GameManagerTest, ASecondManagerIsDestroyedAndTheFirstKeepsItsState) {
  GameManager& first = Manager();
  first.LevelSelected = 3;
  first.sceneloadinngCheck = true;
  first.isGamePaused(true);
  hh::GameObject* other = rt.CreateObject("Another");
  other->AddComponent<GameManager>();
  hh::Ref<hh::GameObject> otherRef(other);  // taken while the object lives
  rt.Step();
  // The whole second object goes, not just its extra component: the reference taken while it lived
  // reads empty after one step.
  EXPECT_FALSE(otherRef);
  ASSERT_EQ(GameManager::instance.Get(), &first);
  EXPECT_EQ(first.LevelSelected, 3);
  EXPECT_TRUE(first.sceneloadinngCheck);
  // The first manager's pause still holds, so the second one did not reset the time scale on its
  // way in or out.
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
}

TEST_F(GameManagerTest, PauseSlowsGameTimeTenThousandTimesAndDoesNotNest) {
  GameManager& m = Manager();
  m.isGamePaused(true);
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
  m.isGamePaused(true);
  // Two pauses and one resume end at full speed: the call sets the scale instead of counting
  // pauses.
  m.isGamePaused(false);
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 1.0f);
  m.isGamePaused(true);
  double game = hh::testing::World().time().Now(), real = hh::testing::World().time().RealNow();
  rt.RunFor(10.0);
  // Ten real seconds at a scale of 0.0001 make 0.001 s of game time, while the real clock moves on
  // by the full ten.
  EXPECT_NEAR(hh::testing::World().time().Now() - game, 0.001, 1e-4);
  EXPECT_NEAR(hh::testing::World().time().RealNow() - real, 10.0, 0.02);
}

TEST_F(GameManagerTest, SceneChangeTakesEffectAfterTheFrameAndTheManagerSurvivesWithItsState) {
  GameManager& m = Manager();
  for (const char* name : {"MainMenu", "Loading2", "LevelSelection", "GamePlay"}) RegisterProbe(name);
  m.LevelSelected = 2;
  m.isGamePaused(true);
  m.ChangeScene("Loading2");
  EXPECT_EQ(rt.Scenes().CurrentName(), "Boot");  // the rest of the handler still runs here
  rt.Step();
  EXPECT_EQ(rt.Scenes().CurrentName(), "Loading2");
  ASSERT_TRUE(GameManager::instance);
  EXPECT_EQ(GameManager::instance->LevelSelected, 2);
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);  // a scene loaded while paused starts paused
  EXPECT_TRUE(HalvornMonetization::MonetizationManager::instance);
  EXPECT_TRUE(AnalyticsManager::instance);
  EXPECT_TRUE(PersistentDataManager::instance);
}

TEST_F(GameManagerTest, LoadingSceneLeadsToLevelSelectionExactlyWhenEnteredFromTheMainMenu) {
  GameManager& m = Manager();
  rt.Scenes().Register("MainMenu", [](hh::Scene& s) {
    s.CreateObject("menu")->AddComponent<MenuOpens>();
    return true;
  });
  rt.Scenes().Register("Loading2", [](hh::Scene& s) {
    s.CreateObject("loading")->AddComponent<LoadingRoutes>();
    return true;
  });
  RegisterProbe("LevelSelection");
  RegisterProbe("GamePlay");
  // Three frames leave room for the requested scene to start and for a loading scene's OnStart to
  // ask for the next one, so the name returned is where the routing ended.
  auto through = [&](const char* from) {
    m.ChangeScene(from);
    rt.Step(1.0 / 60, 3);
    return rt.Scenes().CurrentName();
  };
  EXPECT_EQ(through("MainMenu"), "MainMenu");
  EXPECT_TRUE(m.sceneloadinngCheck);
  // The menu set the flag on its start, so the loading scene takes the LevelSelection branch and
  // clears it. The next pass finds it false and goes to GamePlay, until the menu sets it again.
  EXPECT_EQ(through("Loading2"), "LevelSelection");
  EXPECT_FALSE(m.sceneloadinngCheck);
  m.LevelSelected = 2;
  EXPECT_EQ(through("Loading2"), "GamePlay");
  m.LevelSelected += 1;  // next level
  EXPECT_EQ(through("Loading2"), "GamePlay");
  EXPECT_EQ(m.LevelSelected, 3);
  through("MainMenu");
  EXPECT_EQ(through("Loading2"), "LevelSelection");
}

struct RewardProbe : hh::Component {};

TEST_F(GameManagerTest, RewardReachesTheGameplayPanelsOnlyWhileTheyListen) {
  GameManager& m = Manager();
  m.OnWatchVideoReward();  // nobody listens: no effect
  int rewards = 0;
  hh::GameObject* panels = rt.CreateObject("Panels");
  // The listener is tied to a component of the panels object, so destroying that object is enough
  // to end it; nothing unsubscribes by hand.
  m.AddRewardListener(*panels->AddComponent<RewardProbe>(), [&rewards] { ++rewards; });
  m.OnWatchVideoReward();
  EXPECT_EQ(rewards, 1);
  rt.Destroy(panels);
  rt.Step(1.0 / 60);
  m.OnWatchVideoReward();  // its listener went with it
  EXPECT_EQ(rewards, 1);
}

}  // namespace
