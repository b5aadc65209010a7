// AdsManager: the abstract ad-network adapter, sixteen operations in a fixed slot order, so that the
// mediation manager can try networks in a configured order without knowing which is which. A network
// that lacks a kind implements its operations as doing nothing. Depends on nothing.
#pragma once

class AdsManager {
 public:
  AdsManager() = default;
  virtual ~AdsManager() = default;
  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

  virtual void LoadInterstitial() = 0;         // make sure an interstitial is being fetched
  virtual bool IsInterstitialLoaded() = 0;     // one is ready to show now
  virtual void ShowInterstitial() = 0;
  virtual void RequestInterstitial() = 0;      // start fetching one
  virtual void LoadRewarded() = 0;
  virtual bool IsRewardedLoaded() = 0;
  virtual void ShowRewarded() = 0;
  virtual void RequestRewarded() = 0;
  virtual void AssignBannerPoition() = 0;      // position index -> the network's position
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ChangePositionBanner() = 0;     // move the banner to the index now set
  virtual void AssignBigBannerPoition() = 0;
  virtual void ShowBigBanner() = 0;
  virtual void HideBigBanner() = 0;
  virtual void ChangePositionBigBanner() = 0;
};
