/*
 * Drives the game's monetization against simulated ad networks and checks who is asked, what is
 * shown and when rewards arrive. Start chooses the units that do not fill, boots the game and lets
 * the loads settle; a test then calls the manager or GameManager and runs simulated time. Results
 * are read from the recorded events, through Shows, Loads and Take, and from the ad state in
 * sdk::TestAds. MonetizationData and the simulation settings are shared, so values meant for a
 * whole run are written before the boot, and loops over cases call Clean first.
 */
#include "sdk/ads/test_ads.h"
#include "sdk/ads/video_network.h"
#include "sdk/api/sdks.h"
#include "tests/game/core/game_fixture.h"
#include "tests/support/test_engine.h"

#include <algorithm>
#include <thread>

namespace {

using HalvornMonetization::MonetizationManager;

class Mediation : public GameTest {
 protected:
  // Units that do not fill, then the first scene, the load hook and one second for the loads.
  void Start(std::vector<std::string> unfilled, std::vector<std::string> unfilledPlacements = {}) {
    sdk::AdSimSettings sim;
    for (auto& u : unfilled) sim.units[u].fill = false;
    for (auto& p : unfilledPlacements) sim.placements[p].fill = false;
    // The settings go in before Boot and LoadAds, so that the very first loads already meet the
    // units that do not fill.
    sdk::AdSim::Set(sim);
    MonetizationData::Shared().isTesting = false;  // live units, each its own
    Boot();
    GameManager::instance->LoadAds();
    rt.RunFor(1.1);
    // Drops what startup recorded, so that a test's next Take returns only the calls it caused
    // itself.
    Take();
  }
  MonetizationManager& Ads() { return *MonetizationManager::instance; }
  // Gives one "network:unit" string for each show call, in the order made. An event without a unit
  // falls back to its placement, so the results look like "primary:high-int" or
  // "video:rewardedVideo".
  std::vector<std::string> Shows() {
    std::vector<std::string> shows;
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].value("call", "") == "show")
        shows.push_back(events[i]["network"].get<std::string>() + ":" + events[i].value("unit", events[i].value("placement", "")));
    return shows;
  }
  // Counts the load calls for one unit still held in events, whether or not they filled. Tests
  // clear events first to count from a chosen moment.
  int Loads(const std::string& unit) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](auto& e) {
      return e.value("call", "") == "load" && e.value("unit", "") == unit;
    }));
  }
};

TEST_F(Mediation, InterstitialComesFromTheFirstReadyNetworkInPriorityOrder) {
  struct Case {
    std::vector<int> priorities;
    std::vector<std::string> unfilled, unfilledPlacements;
    std::string shown;  // empty: nothing
  };
  // Codes 1, 2 and 3 ask the primary network's high, medium and low units, and 0 asks the video
  // network. With {4, -1, 3, 0} the first two codes match no network and are passed over, so the
  // third slot shows low-int.
  const Case cases[] = {
      {{1, 2, 3, 0}, {}, {}, "primary:high-int"},
      {{1, 2, 3, 0}, {"high-int"}, {}, "primary:med-int"},
      {{1, 2, 3, 0}, {"high-int", "med-int"}, {}, "primary:low-int"},
      {{1, 2, 3, 0}, {"high-int", "med-int", "low-int"}, {}, "video:video"},
      {{0, 1, 2, 3}, {}, {}, "video:video"},
      {{4, -1, 3, 0}, {}, {}, "primary:low-int"},
      {{1, 2, 3, 0}, {"high-int", "med-int", "low-int"}, {"video"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.priorities) + " unfilled " + testing::PrintToString(c.unfilled));
    Clean();
    MonetizationData& m = MonetizationData::Shared();
    m.FirstPriorityInterstitial = c.priorities[0];
    m.SecondPriorityInterstitial = c.priorities[1];
    m.ThirdPriorityInterstitial = c.priorities[2];
    m.FourthPriorityInterstitial = c.priorities[3];
    Start(c.unfilled, c.unfilledPlacements);
    // Without this, Shows would also see calls made before the one under test.
    events.clear();
    Ads().ShowInterstitial(true);
    EXPECT_EQ(Shows(), c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
  }
}

TEST_F(Mediation, EveryNotReadyPrimaryUnitAskedStartsARequestThatReplacesTheLast) {
  Start({"high-int", "med-int", "low-int"});
  events.clear();
  Ads().ShowInterstitial(true);
  EXPECT_EQ(Loads("high-int"), 1);
  EXPECT_EQ(Loads("med-int"), 1);
  EXPECT_EQ(Loads("low-int"), 1);

  // The first priority already asks high-int, so now all four slots ask the same unit. Each finds
  // it not ready and requests it again, which makes 4 loads, and no slot is left that could show
  // something else.
  MonetizationData::Shared().SecondPriorityInterstitial = MonetizationData::Shared().ThirdPriorityInterstitial =
      MonetizationData::Shared().FourthPriorityInterstitial = 1;
  events.clear();
  Ads().ShowInterstitial(true);
  EXPECT_EQ(Loads("high-int"), 4);
  EXPECT_EQ(Shows(), std::vector<std::string>{});
  Ads().ShowInterstitial(false);  // a false switch asks nobody
  EXPECT_EQ(Loads("high-int"), 4);
}

TEST_F(Mediation, ClosingAnInterstitialRequestsTheNextOneByItself) {
  Start({});
  Ads().ShowInterstitial(true);
  // Cleared after the show, so the single load counted below can only be the reload and not a
  // request from startup.
  events.clear();
  ASSERT_TRUE(sdk::TestAds::Press(sdk::kAdCloseButton));
  rt.Step();  // the close handler's reload runs in the frame after the event
  rt.Step();
  EXPECT_EQ(Loads("high-int"), 1);
}

TEST_F(Mediation, RewardArrivesExactlyOnceOnTheMainThreadInTheFrameAfterTheEvent) {
  Start({});
  std::vector<uint64_t> rewardFrames;
  std::thread::id main = std::this_thread::get_id(), rewardThread;
  // The listener notes both the frame and the thread it runs on; the size of rewardFrames then
  // also tells how often it was called.
  GameManager::instance->AddRewardListener(*GameManager::instance, [&] {
    rewardFrames.push_back(hh::testing::World().time().FrameCount());
    rewardThread = std::this_thread::get_id();
  });
  GameManager::instance->RewardedAd();
  EXPECT_EQ(sdk::TestAds::State().controls.count(sdk::kAdSkipButton), 1u);
  // Runs past the full length of the video, because a reward is due only when it is watched to its
  // end.
  rt.RunFor(sdk::AdSim::Settings().defaults.video + 0.5);
  ASSERT_EQ(rewardFrames.size(), 1u);
  EXPECT_EQ(rewardThread, main);
  auto it = std::find_if(events.begin(), events.end(), [](auto& e) { return e.value("event", "") == "reward"; });
  ASSERT_NE(it, events.end());
  // The entry in frames at an event's index is the frame that event was recorded in. If the reward
  // event came in frame 200, the listener must have run in frame 201.
  EXPECT_EQ(rewardFrames[0], frames[static_cast<size_t>(it - events.begin())] + 1);
  EXPECT_FALSE(sdk::TestAds::ShowingFullScreen());
}

TEST_F(Mediation, SkippedOrSwitchedOffRewardedVideosGiveNothing) {
  Start({});
  int rewards = 0;
  GameManager::instance->AddRewardListener(*GameManager::instance, [&] { ++rewards; });
  GameManager::instance->RewardedAd();
  rt.RunFor(1.0);
  ASSERT_TRUE(sdk::TestAds::Press(sdk::kAdSkipButton));
  // Leaves time for a reward that might still arrive late; the count at the end covers both the
  // skipped video and the switched-off one.
  rt.RunFor(1.0);
  MonetizationData::Shared().RewardedVideo = false;
  events.clear();
  GameManager::instance->RewardedAd();
  EXPECT_EQ(Shows(), std::vector<std::string>{});
  EXPECT_EQ(rewards, 0);
}

TEST_F(Mediation, SecondNetworkRewardFollowsItsShowResult) {
  for (bool finish : {true, false}) {
    SCOPED_TRACE(finish);
    Clean();
    // Code 0 puts the video network first, so the show below goes to its rewardedVideo placement.
    MonetizationData::Shared().FirstPriorityRewarded = 0;
    Start({});
    int rewards = 0;
    GameManager::instance->AddRewardListener(*GameManager::instance, [&] { ++rewards; });
    events.clear();
    GameManager::instance->RewardedAd();
    EXPECT_EQ(Shows(), std::vector<std::string>{"video:rewardedVideo"});
    if (finish) rt.RunFor(sdk::AdSim::Settings().defaults.video + 0.5);
    else sdk::TestAds::Press(sdk::kAdSkipButton);
    EXPECT_EQ(rewards, finish ? 1 : 0);
  }
}

TEST_F(Mediation, PrimaryBannerIsMadeOnceMovedToItsIndexAndShowsAgainAfterAHide) {
  Start({});
  Ads().ShowBanner(true, 4);
  EXPECT_EQ(Take(), (std::vector<std::string>{"primary call load banner", "primary call position banner",
                                              "primary call show banner"}));
  // A load takes a second to answer, so the banner is on screen only after this wait.
  rt.RunFor(1.1);
  auto banners = sdk::TestAds::State().banners;
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].anchor, sdk::Anchor::BottomCenter);
  Ads().ShowBanner(false, 4);
  EXPECT_TRUE(sdk::TestAds::State().banners.empty());
  Ads().ShowBanner(true, 4);
  // No load appears here: the hide kept the view, and the second show only positions it and makes
  // it visible again.
  EXPECT_EQ(Take(), (std::vector<std::string>{"primary call hide banner", "primary call position banner",
                                              "primary call show banner"}));
  EXPECT_EQ(sdk::TestAds::State().banners.size(), 1u);
}

TEST_F(Mediation, FailedBannerLoadsAreTriedAgainWithABackOffUntilOneFills) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big banner" : "banner");
    Clean();
    std::string unit = big ? "bigbanner" : "banner";
    Start({unit});
    events.clear();
    if (big) Ads().ShowBigBanner(true, 0);
    else Ads().ShowBanner(true, 4);
    // With a second for each failure, loads start at 0, 3, 8, 17 and 34 s. The fifth fails at 35
    // s, and the wait after it runs beyond the 60 s.
    rt.RunFor(60);
    // Loads at 0 s, then 2, 4, 8, 16 s after each failure (each failing a second after it starts).
    EXPECT_EQ(Loads(unit), 5);
    // Starts from a copy of the current settings so that only this unit's fill changes.
    sdk::AdSimSettings filling = sdk::AdSim::Settings();
    filling.units[unit].fill = true;
    sdk::AdSim::Set(filling);
    // The pending retry is at most the longest wait away; the extra 2 s cover the second its load
    // takes and some margin.
    rt.RunFor(PrimaryNetworkMonetization::kMaxRetrySeconds + 2);
    ASSERT_EQ(sdk::TestAds::State().banners.size(), 1u) << "the banner never filled";
    int loads = Loads(unit);
    rt.RunFor(120);
    EXPECT_EQ(Loads(unit), loads) << "a banner that filled is not loaded again";
  }
}

TEST_F(Mediation, SecondNetworkBannerWaitsForItsPlacementAndComesBackWhereASwitchAllowsIt) {
  MonetizationData::Shared().FirstPriorityBanner = 0;
  Start({});
  Ads().ShowBanner(true, 4);
  rt.RunFor(0.6);
  ASSERT_EQ(sdk::TestAds::State().banners.size(), 1u);
  EXPECT_EQ(sdk::TestAds::State().banners[0].anchor, sdk::Anchor::BottomCenter);
  Ads().ShowBanner(false, 4);
  EXPECT_TRUE(sdk::TestAds::State().banners.empty());
  // Index 1 instead of 4 shows that the returning banner takes its new position and not the one it
  // had before the hide.
  Ads().ShowBanner(true, 1);
  rt.RunFor(1.0);
  ASSERT_EQ(sdk::TestAds::State().banners.size(), 1u);
  EXPECT_EQ(sdk::TestAds::State().banners[0].anchor, sdk::Anchor::TopCenter);
  EXPECT_EQ(sdk::video::Banner::Position(), sdk::video::BannerPosition::TopCenter);
}

TEST_F(Mediation, SecondNetworkBannerHiddenWhileItsPlacementLoadsStaysHiddenUntilAllowed) {
  MonetizationData::Shared().FirstPriorityBanner = 0;
  // Sets up by hand instead of through Start, whose wait after LoadAds is not wanted here: the
  // show and the hide must both fall within the placement's 3 s latency.
  sdk::AdSimSettings sim;
  sim.placements["bannerPlacement"].latency = 3;
  sdk::AdSim::Set(sim);
  MonetizationData::Shared().isTesting = false;
  Boot();
  GameManager::instance->LoadAds();
  Ads().ShowBanner(true, 4);
  Ads().ShowBanner(false, 4);
  rt.RunFor(4.0);
  EXPECT_TRUE(sdk::TestAds::State().banners.empty()) << "shown although a switch hid it";
  // The placement has loaded by now, so the banner must be up at once, without running any more
  // time.
  Ads().ShowBanner(true, 4);
  EXPECT_EQ(sdk::TestAds::State().banners.size(), 1u);
}

// The main menu's switch on, gameplay's off: the banner goes at gameplay and is back in the menu, on
// either network.
TEST_F(Mediation, BannerHiddenAtGameplayIsBackInTheMainMenu) {
  // 1 selects the primary network's banner and 0 the video network's.
  for (int network : {1, 0}) {
    SCOPED_TRACE(network);
    Clean();
    MonetizationData::Shared().FirstPriorityBanner = network;
    MonetizationData::Shared().GamePlayBanner = false;
    Start({});
    GameManager::instance->MainMenuStart();
    rt.RunFor(1.1);
    EXPECT_EQ(sdk::TestAds::State().banners.size(), 1u) << "main menu";
    GameManager::instance->GamePlayStart();
    rt.RunFor(1.1);
    EXPECT_TRUE(sdk::TestAds::State().banners.empty()) << "gameplay";
    GameManager::instance->MainMenuStart();
    rt.RunFor(1.1);
    EXPECT_EQ(sdk::TestAds::State().banners.size(), 1u) << "main menu again";
  }
}

TEST_F(Mediation, BannerCodesOtherThanTheTwoNetworksShowAndHideNothing) {
  // 2 is neither 1 nor 0, so no network takes the banner calls.
  MonetizationData::Shared().FirstPriorityBanner = 2;
  Start({});
  Ads().ShowBanner(true, 4);
  Ads().ShowBanner(false, 4);
  Ads().ShowBigBanner(false, 0);  // no big banner yet: nothing to hide
  EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(Mediation, PositionIndexOutsideItsTableLeavesTheAnchor) {
  struct Case {
    int index;
    bool big;
    const char* position;
  };
  const Case cases[] = {{0, false, "top-left"}, {1, false, "top-center"},   {5, false, "bottom-right"},
                        {6, false, "bottom-center"}, {-1, false, "bottom-center"}, {1, true, "top-right"},
                        {3, true, "bottom-right"},   {4, true, "bottom-center"},   {5, true, "bottom-center"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + (c.big ? " big" : ""));
    Clean();
    // Built directly on the bound primary SDK without booting the game, so the events counted
    // below come from this object alone.
    PrimaryNetworkMonetization banners(*sdk::Bound().primary, "banner", "bigbanner", 320, 50, 300, 250);
    events.clear();
    if (c.big) {
      // This call, like HideBanner in the other branch, comes before a view exists and must record
      // nothing, or the count of 3 below would be off.
      banners.ChangePositionBigBanner();  // no view yet: nothing
      banners.ShowBigBanner();
      banners.BigBannerPositionIndex = c.index;
      banners.ChangePositionBigBanner();
    } else {
      banners.HideBanner();
      banners.ShowBanner();
      // The index is set after ShowBanner, so the anchor checked below comes from
      // ChangePositionBanner. The two sizes read separate tables: index 1 is top-center here but
      // top-right for the big banner.
      banners.BannerPositionIndex = c.index;
      banners.ChangePositionBanner();
    }
    ASSERT_EQ(events.size(), 3u);  // load, position, show
    EXPECT_EQ(events[1]["position"], c.position);
  }
}

}  // namespace
