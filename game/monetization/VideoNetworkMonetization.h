// VideoNetworkMonetization: the adapter for the second ad network, addressed by a game id and named
// placements. It serves interstitials (the default placement), rewarded videos and the standard
// banner; it has no big banner. Everything runs on the main thread. Depends on the second network's
// SDK (sdk/api), core (timed sequences) and the game manager.
#pragma once

#include "engine/core/sequence.h"
#include "game/monetization/AdsManager.h"
#include "sdk/api/video_ads.h"

#include <memory>
#include <string>

class VideoNetworkMonetization : public AdsManager {
 public:
  VideoNetworkMonetization(sdk::video::VideoAdsSdk& sdk, std::string gameId, bool testing);

  void LoadInterstitial() override;
  bool IsInterstitialLoaded() override;
  void ShowInterstitial() override;
  void RequestInterstitial() override {}
  void LoadRewarded() override;
  bool IsRewardedLoaded() override;
  void ShowRewarded() override;
  void RequestRewarded() override {}
  void AssignBannerPoition() override;
  // The first show is ShowBannerWhenReady's; after a hide this brings the banner back.
  void ShowBanner() override;
  void HideBanner() override;
  void ChangePositionBanner() override;
  void AssignBigBannerPoition() override {}
  void ShowBigBanner() override {}
  void HideBigBanner() override {}
  void ChangePositionBigBanner() override {}

  void HandleShowResult(sdk::video::ShowResult result);
  // Polls every 0.5 s of game time until the banner placement is ready, then shows the banner unless
  // it was hidden meanwhile. Run by the mediation manager on its own object.
  hh::Sequence ShowBannerWhenReady();

 private:
  sdk::video::VideoAdsSdk& sdk_;
  std::string GameId;
  std::string RewardedPlacementId = "rewardedVideo";
  std::string BannerPlacementId = "bannerPlacement";

 public:
  int BannerPositionIndex = 0;  // 0..5, as on the primary network

 private:
  bool isTesting;
  bool bannerReady_ = false;   // the banner placement was ready once: the SDK can show it
  bool bannerHidden_ = false;  // hidden since the last show request

  std::shared_ptr<char> alive_ = std::make_shared<char>();  // results of a show that outlives the adapter are dropped
};
