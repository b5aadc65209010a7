// PrimaryNetworkMonetization: the adapter for the primary ad network. One kind serves interstitials and
// rewarded videos of two ad units, the other a standard banner and a big banner. The SDK raises its
// events on its own thread; the handlers that do work only hand it to the SDK's main-thread queue
// (reload after a close, the reward, a banner load that failed), which runs it on the main thread in the
// next frame. A banner view whose load failed loads again after a back-off (2 s, doubling up to 60 s of
// real time), as the networks' own views do, through the timed sequences of whoever runs them.
// Depends on the primary network SDK (sdk/api), core (timed sequences) and the game manager.
#pragma once

#include "engine/core/sequence.h"
#include "game/monetization/AdsManager.h"
#include "sdk/api/primary_ads.h"

#include <functional>
#include <memory>
#include <string>

class PrimaryNetworkMonetization : public AdsManager {
 public:
  // Interstitial and rewarded-video adapter.
  PrimaryNetworkMonetization(sdk::primary::PrimaryAdsSdk& sdk, std::string IntId, std::string RewId);
  // Banner and big-banner adapter; sizes in the SDK's size units.
  PrimaryNetworkMonetization(sdk::primary::PrimaryAdsSdk& sdk, std::string BanId, std::string BBId, int BanW, int BanH,
                             int BBW, int BBH);
  ~PrimaryNetworkMonetization() override;

  void LoadInterstitial() override;
  bool IsInterstitialLoaded() override;
  void ShowInterstitial() override;
  void RequestInterstitial() override;
  void LoadRewarded() override;
  bool IsRewardedLoaded() override;
  void ShowRewarded() override;
  void RequestRewarded() override;
  void AssignBannerPoition() override;
  void ShowBanner() override;
  void HideBanner() override;
  void ChangePositionBanner() override;
  void AssignBigBannerPoition() override;
  void ShowBigBanner() override;
  void HideBigBanner() override;
  void ChangePositionBigBanner() override;

  // Runs the banner views' retries (the mediation manager, on its own object); without one a failed
  // banner load is not retried.
  void SetSequenceRunner(std::function<void(hh::Sequence)> run) { runSequence_ = std::move(run); }

  static constexpr double kFirstRetrySeconds = 2;  // real time
  static constexpr double kMaxRetrySeconds = 60;

 private:
  using AdPosition = sdk::primary::AdPosition;

  // Handlers; they run on the SDK's thread.
  void HandleOnIntAdLoaded() {}
  void HandleOnIntAdFailedToLoad(const sdk::primary::AdError&) {}
  void HandleOnIntAdOpened() {}
  void HandleOnIntAdClosed();
  void HandleRewardedAdLoaded() {}
  void HandleRewardedAdOpening() {}
  void HandleRewardedAdFailedToShow(const sdk::primary::AdError&) {}
  void HandleUserEarnedReward(const sdk::primary::Reward& reward);
  void HandleRewardedAdClosed();
  void HandleOnBannerAdLoaded() { OnMainThread(&PrimaryNetworkMonetization::BannerLoaded); }
  void HandleOnBannerAdFailedToLoad(const sdk::primary::AdError&) { OnMainThread(&PrimaryNetworkMonetization::RetryBannerLoad); }
  void HandleOnBannerAdOpened() {}
  void HandleOnBannerAdClosed() {}
  void HandleOnBigBannerAdLoaded() { OnMainThread(&PrimaryNetworkMonetization::BigBannerLoaded); }
  void HandleOnBigBannerAdFailedToLoad(const sdk::primary::AdError&) {
    OnMainThread(&PrimaryNetworkMonetization::RetryBigBannerLoad);
  }
  void HandleOnBigBannerAdOpened() {}
  void HandleOnBigBannerAdClosed() {}

  // Runs `step` on the main thread in the next frame, unless this adapter is gone by then.
  void OnMainThread(void (PrimaryNetworkMonetization::*step)());

  // Main thread: a failed load is tried again after the back-off; a load that lands resets it.
  void RetryBannerLoad() { RetryLoad(bannerAd, bannerFailures_); }
  void RetryBigBannerLoad() { RetryLoad(bigbannerAd, bigBannerFailures_); }
  void BannerLoaded() { bannerFailures_ = 0; }
  void BigBannerLoaded() { bigBannerFailures_ = 0; }
  void RetryLoad(const std::shared_ptr<sdk::primary::BannerView>& view, int& failures);

  sdk::primary::PrimaryAdsSdk& sdk_;
  std::string InterstitialAdID;
  std::string RewardedAdID;
  std::string BannerAdId;
  std::string BigBannerAdId;
  std::shared_ptr<sdk::primary::InterstitialAd> interstitialAd;
  std::shared_ptr<sdk::primary::RewardedAd> rewardedAd;
  std::shared_ptr<sdk::primary::BannerView> bannerAd;
  std::shared_ptr<sdk::primary::BannerView> bigbannerAd;
  int BannerWidth = 0;
  int BannerHeight = 0;

 public:
  int BannerPositionIndex = 0;  // 0..5: top-left, top centre, top-right, bottom-left, bottom centre, bottom-right

 private:
  int BigBannerWidth = 0;
  int BigBannerHeight = 0;

 public:
  int BigBannerPositionIndex = 0;  // 0..3: top-left, top-right, bottom-left, bottom-right

 private:
  AdPosition BannerAdPositions = AdPosition::Bottom;
  AdPosition BigBannerAdPositions = AdPosition::Bottom;

  std::function<void(hh::Sequence)> runSequence_;
  int bannerFailures_ = 0;  // failed loads in a row
  int bigBannerFailures_ = 0;

  std::shared_ptr<PrimaryNetworkMonetization*> alive_ = std::make_shared<PrimaryNetworkMonetization*>(this);
};
