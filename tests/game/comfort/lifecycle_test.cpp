/*
 * Checks what stops and what goes on when the app leaves the foreground or a full-screen ad covers
 * the game. The tests note the state, send the app away or show an ad, run frames, and compare.
 * Game time and real time are read separately, because frames keep running while the game's own
 * clock has to stand still. The event stream shows whether an interstitial was asked for.
 */
#include "engine/audio/audio_engine.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "game/comfort/AppLifecycle.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/ObjectiveHandler.h"
#include "game/gameplay/TimerScript.h"
#include "game/gameplay/UIManager.h"
#include "game/monetization/MonetizationData.h"
#include "sdk/ads/test_ads.h"
#include "tests/game/comfort/comfort_fixture.h"
#include "tests/support/test_engine.h"

namespace {

using Json = nlohmann::ordered_json;

TEST_F(ComfortTest, GoingAwayDuringPlayPausesWithoutAnInterstitialAndStopsTimeUntilTheReturn) {
  // With the switch off no interstitial would be due anyway, and the empty results below would
  // prove nothing.
  MonetizationData::Shared().PauseButtonInterstitial = true;  // the pause button's ad is on
  ToPlay();
  const std::string shown = TimerScript::instance->text->text;
  // Drops the events of loading and the intro, so that the searches below see what leaving and
  // returning caused.
  events.clear();
  AppLifecycle::EnterBackground(hh::testing::World());
  EXPECT_TRUE(UIManager::Instance->PausePannel->ActiveSelf());
  EXPECT_TRUE(Events({{"type", "ad"}, {"call", "show"}, {"format", "interstitial"}}).empty());
  EXPECT_EQ(hh::testing::World().time().Scale(), 0.0f);
  EXPECT_TRUE(hh::AudioEngine::Get().Paused());
  const double gameNow = hh::testing::World().time().Now();
  rt.RunFor(30);  // a desktop window without focus keeps running frames
  EXPECT_EQ(TimerScript::instance->text->text, shown);
  EXPECT_EQ(hh::testing::World().time().Now(), gameNow);

  AppLifecycle::EnterForeground(hh::testing::World());
  rt.Step(kFrame);
  EXPECT_TRUE(UIManager::Instance->PausePannel->ActiveSelf());  // the player comes back to the pause panel
  // The scale is the pause panel's small one, neither the 0 of the background nor 1: the level
  // stays paused until the player resumes it.
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
  EXPECT_FALSE(hh::AudioEngine::Get().Paused());
  EXPECT_TRUE(MonetizationData::Shared().PauseButtonInterstitial);  // the switch is given back
  EXPECT_TRUE(Events({{"type", "ad"}, {"call", "show"}, {"format", "interstitial"}}).empty());
  Tap("ResumeButton");
  Tap("PauseButton");  // the button itself still asks for its ad
  EXPECT_FALSE(Events({{"type", "ad"}, {"call", "show"}, {"format", "interstitial"}}).empty());
}

TEST_F(ComfortTest, GoingAwayDuringARewardedVideoHoldsTheVideoAndOpensNoPausePanel) {
  ToPlay();
  UIManager::Instance->WatchVideoPanel();
  int watched = 0;
  ASSERT_TRUE(sdk::TestAds::ShowFullScreen(
      {sdk::FullScreenKind::RewardedVideo, "video", "rewardedVideo", 5.0, [&] { ++watched; }, nullptr}));
  rt.RunFor(2);
  AppLifecycle::EnterBackground(hh::testing::World());
  EXPECT_FALSE(UIManager::Instance->PausePannel->ActiveSelf());
  // Two of the video's 5 seconds have played, so 3 are left, and these 20 seconds away must not
  // use them up. After the return, 2.5 seconds leave half a second and no reward yet; one more
  // second passes the end and rewards once.
  rt.RunFor(20);
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(sdk::TestAds::State().countdown, 3);
  AppLifecycle::EnterForeground(hh::testing::World());
  rt.RunFor(2.5);
  EXPECT_EQ(watched, 0);
  rt.RunFor(1);
  EXPECT_EQ(watched, 1);
  EXPECT_TRUE(UIManager::Instance->WatchVideoPannel->ActiveSelf());
  EXPECT_FALSE(UIManager::Instance->PausePannel->ActiveSelf());
}

// The interstitial over the start of a level: while it is up the intro, the objective's typing and
// the music stand still; once it is closed the intro plays on from where it stood.
TEST_F(ComfortTest, AFullScreenAdStopsTheGameAndTheIntroGoesOnWhereItStoodWhenItCloses) {
  ToMainMenu();
  GameManager::instance->LevelSelected = 1;  // a 5.4 s intro
  GameManager::instance->ChangeScene("GamePlay");
  ASSERT_TRUE(RunUntil([&] { return GamePlayHandler::instance != nullptr; }, 2));
  const double introFrom = hh::testing::World().time().Now();
  rt.RunFor(1.0);
  ASSERT_TRUE(sdk::TestAds::ShowFullScreen({sdk::FullScreenKind::Interstitial, "primary", "level-start"}));
  // The values to compare are read after a frame with the ad already up, so that they belong to
  // the stopped game.
  rt.Step(kFrame);
  const double gameAt = hh::testing::World().time().Now();
  const std::string typed = ObjectiveHandler::Instance->_text->text;
  const float scale = hh::testing::World().time().Scale();
  rt.RunFor(4.0);
  EXPECT_EQ(hh::testing::World().time().Now(), gameAt);
  EXPECT_EQ(ObjectiveHandler::Instance->_text->text, typed);
  EXPECT_FALSE(GamePlayHandler::instance->Timer->ActiveSelf());
  EXPECT_TRUE(hh::AudioEngine::Get().Paused());
  // Unlike going to the background, which sets the scale to 0, the ad holds the game clock and
  // leaves the scale as it was.
  EXPECT_EQ(hh::testing::World().time().Scale(), scale);  // no time scale change to report

  ASSERT_TRUE(sdk::TestAds::Press(sdk::kAdCloseButton));
  const double closed = hh::testing::World().time().RealNow();
  ASSERT_TRUE(RunUntil([&] { return GamePlayHandler::instance->Timer->ActiveSelf(); }, 6));
  // About 1 second of the 5.4 second intro has played when the ad appears, so about 4.4 seconds of
  // real time must remain after it closes. The 4 seconds under the ad do not count; the tolerance
  // of 0.1 is six frames.
  EXPECT_NEAR(hh::testing::World().time().RealNow() - closed, 5.4 - (gameAt - introFrom), 0.1);
  EXPECT_FALSE(hh::AudioEngine::Get().Paused());
  EXPECT_NE(ObjectiveHandler::Instance->_text->text, typed);
}

TEST_F(ComfortTest, InTheMainMenuGoingAwayPausesAndResumesOnlyTheAudio) {
  ToMainMenu();
  AppLifecycle::EnterBackground(hh::testing::World());
  EXPECT_TRUE(hh::AudioEngine::Get().Paused());
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
  rt.RunFor(1);
  EXPECT_EQ(rt.Scenes().CurrentName(), "MainMenu");
  AppLifecycle::EnterForeground(hh::testing::World());
  EXPECT_FALSE(hh::AudioEngine::Get().Paused());
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
}

TEST_F(ComfortTest, GoingAwayWritesThePreferenceStore) {
  ToMainMenu();
  hh::testing::World().prefs().SetString("unsaved", "yes");
  AppLifecycle::EnterBackground(hh::testing::World());
  // A second store on the same directory sees what is in the file, not the first store's memory.
  // Nothing here calls Flush, so the value has to get there through the move to the background.
  hh::Prefs fromDisk(DataDir());
  EXPECT_EQ(fromDisk.GetString("unsaved"), "yes");
}

}  // namespace
