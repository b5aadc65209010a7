// Stand-in for the second ad network's SDK, a video network addressed by a game id and placements:
// initialisation with a game id and a test flag; readiness of the default placement and of named
// placements; show of the default placement, and of a named placement with a result handler
// (finished, skipped, failed) that is called on the main thread; a banner with seven positions that is
// shown for a placement and hidden without being destroyed. Everything runs on the main thread.
//
// Placements load when the SDK is initialised (the default placement, this game's placements on the
// network's side and those named in the AdSim settings) or when first asked about, and load again
// after each show. Ads are test ads (sdk/ads/test_ads.h); every call and event is written to the event
// stream as "type":"ad","network":"video". Depends on core, the event stream and sdk/ads.
#pragma once

#include "sdk/api/video_ads.h"

#include <functional>
#include <string>
#include <string_view>

namespace sdk::video {

// This game's placements as set up on the network's side.
inline constexpr const char* kDashboardPlacements[] = {"rewardedVideo", "bannerPlacement"};

const char* ShowResultName(ShowResult result);  // "finished", "skipped", "failed"

class Advertisement {
 public:
  static void Initialize(std::string_view gameId, bool testMode);
  static bool IsInitialized();
  static bool TestMode();
  static bool IsReady();  // the default placement
  static bool IsReady(std::string_view placementId);
  static void Show();  // the default placement, as an interstitial
  static void Show(std::string_view placementId, ShowOptions options);  // a rewarded video
  // The player's consent to personalised ads; without it (the default) requests are non-personalised.
  static void SetPersonalisedAds(bool consent);
  static bool PersonalisedAds();
};

class Banner {
 public:
  static constexpr int kWidth = 320;  // size units
  static constexpr int kHeight = 50;
  static void SetPosition(BannerPosition position);
  static void Show(std::string_view placementId);  // shows only when the placement is ready
  static void Hide(bool destroy = false);
  static bool IsShowing();  // standing on screen
  static BannerPosition Position();
};

namespace detail {
void Tick();
void ResetSession();
}  // namespace detail

}  // namespace sdk::video
