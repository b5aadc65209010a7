/*
 * Checks where the singleton lookup gets its SoundManager. It uses one already in the scene,
 * creates a kept object when there is none, logs an error but carries on when there are two, and
 * returns null once an instance has been destroyed. The log lines are compared as whole texts, so
 * rewording one breaks its test.
 */
#include "tests/game/audio/audio_test_fixture.h"

#include "tests/support/test_engine.h"

namespace {

using hh::LogLevel;
using hh::Runtime;

using SingletonTest = GameAudioTest;

TEST_F(SingletonTest, FirstAccessCreatesOneKeptObjectNamedAfterTheType) {
  // The scene's loader adds nothing, so a manager found after the load can only be the kept one.
  hh::testing::World().Scenes().Register("Next", [](hh::Scene&) { return true; });
  hh::LogCapture log;
  SoundManager* first = Singleton<SoundManager>::Instance(hh::testing::World());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().Name(), "(singleton) SoundManager");
  EXPECT_TRUE(hh::testing::World().IsKept(&first->gameObject()));
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "[Singleton] An instance of SoundManager is needed in the scene, so '(singleton) "
                           "SoundManager' was created with Everlast."));
  hh::testing::World().Scenes().LoadScene("Next");
  hh::testing::World().Step();
  // Cleared so that the check for silence covers the second access alone.
  log.Clear();
  EXPECT_EQ(Singleton<SoundManager>::Instance(hh::testing::World()), first);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(hh::testing::World().FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SingletonTest, UsesTheInstancePlacedInTheSceneWithoutKeepingIt) {
  auto* placed = hh::testing::World().CreateObject("Audio")->AddComponent<SoundManager>();
  hh::LogCapture log;
  EXPECT_EQ(Singleton<SoundManager>::Instance(hh::testing::World()), placed);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] Using instance already created: Audio"));
  // Only an object the lookup creates is kept; a placed one stays an ordinary object of its scene.
  EXPECT_FALSE(hh::testing::World().IsKept(&placed->gameObject()));
}

TEST_F(SingletonTest, TwoPlacedInstancesLogTheErrorAndGiveTheFirst) {
  auto* first = hh::testing::World().CreateObject("A")->AddComponent<SoundManager>();
  hh::testing::World().CreateObject("B")->AddComponent<SoundManager>();
  hh::LogCapture log;
  EXPECT_EQ(Singleton<SoundManager>::Instance(hh::testing::World()), first);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Singleton] Something went really wrong  - there should never be more than 1 "
                           "singleton! Reopening the scene might fix it."));
  // The lookup reports the duplicate but removes neither object.
  EXPECT_EQ(hh::testing::World().FindObjectsOfType<SoundManager>().size(), 2u);
}

TEST_F(SingletonTest, AfterAnInstanceIsDestroyedNoneIsHandedOutAgain) {
  SoundManager* manager = Singleton<SoundManager>::Instance(hh::testing::World());
  hh::Destroy(&manager->gameObject());
  hh::testing::World().Step();
  EXPECT_TRUE(Singleton<SoundManager>::applicationIsQuitting);
  // A live manager is there to be found, yet the quitting mark is heeded first and the lookup
  // gives null. Callers that may run after a manager's destruction have to allow for that.
  hh::testing::World().CreateObject("Later")->AddComponent<SoundManager>();
  hh::LogCapture log;
  EXPECT_EQ(Singleton<SoundManager>::Instance(hh::testing::World()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Singleton] Instance 'SoundManager' already destroyed on application quit. Won't "
                           "create again - returning null."));
}

}  // namespace
