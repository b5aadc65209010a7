#include "tests/game/audio/audio_test_fixture.h"

namespace {

using hh::LogLevel;
using hh::Runtime;

using SingletonTest = GameAudioTest;

TEST_F(SingletonTest, FirstAccessCreatesOneKeptObjectNamedAfterTheType) {
  Runtime::Get().Scenes().Register("Next", [](hh::Scene&) { return true; });
  hh::LogCapture log;
  SoundManager* first = Singleton<SoundManager>::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().Name(), "(singleton) SoundManager");
  EXPECT_TRUE(Runtime::Get().IsKept(&first->gameObject()));
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "[Singleton] An instance of SoundManager is needed in the scene, so '(singleton) "
                           "SoundManager' was created with Everlast."));
  Runtime::Get().Scenes().LoadScene("Next");
  Runtime::Get().Step();
  log.Clear();
  EXPECT_EQ(Singleton<SoundManager>::Instance(), first);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Runtime::Get().FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SingletonTest, UsesTheInstancePlacedInTheSceneWithoutKeepingIt) {
  auto* placed = Runtime::Get().CreateObject("Audio")->AddComponent<SoundManager>();
  hh::LogCapture log;
  EXPECT_EQ(Singleton<SoundManager>::Instance(), placed);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] Using instance already created: Audio"));
  EXPECT_FALSE(Runtime::Get().IsKept(&placed->gameObject()));
}

TEST_F(SingletonTest, TwoPlacedInstancesLogTheErrorAndGiveTheFirst) {
  auto* first = Runtime::Get().CreateObject("A")->AddComponent<SoundManager>();
  Runtime::Get().CreateObject("B")->AddComponent<SoundManager>();
  hh::LogCapture log;
  EXPECT_EQ(Singleton<SoundManager>::Instance(), first);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Singleton] Something went really wrong  - there should never be more than 1 "
                           "singleton! Reopening the scene might fix it."));
  EXPECT_EQ(Runtime::Get().FindObjectsOfType<SoundManager>().size(), 2u);
}

TEST_F(SingletonTest, AfterAnInstanceIsDestroyedNoneIsHandedOutAgain) {
  SoundManager* manager = Singleton<SoundManager>::Instance();
  hh::Destroy(&manager->gameObject());
  Runtime::Get().Step();
  EXPECT_TRUE(Singleton<SoundManager>::applicationIsQuitting);
  Runtime::Get().CreateObject("Later")->AddComponent<SoundManager>();
  hh::LogCapture log;
  EXPECT_EQ(Singleton<SoundManager>::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Singleton] Instance 'SoundManager' already destroyed on application quit. Won't "
                           "create again - returning null."));
}

}  // namespace
