// MonetizationManager: the one object through which the game requests advertisements. On its first
// frame it builds five adapters (three primary-network units High, Med and Low for interstitials and
// rewarded videos, the primary banner adapter Banners, the second network videoNetwork) and starts the
// primary SDK; then it serves interstitials and rewarded videos through four-step waterfalls over
// network codes, the standard banner through one configured network and the big banner through the
// primary network, all from the shared MonetizationData. Depends on core, the scene registry, the
// adapters and the primary SDK stand-in.
#pragma once

#include "engine/core/runtime.h"
#include "game/monetization/PrimaryNetworkMonetization.h"
#include "game/monetization/VideoNetworkMonetization.h"

#include <memory>
#include <string>

class MonetizationData;

namespace HalvornMonetization {

class MonetizationManager : public hh::Component {
 public:
  static inline hh::Ref<MonetizationManager> instance;
  MonetizationData* MData = nullptr;

  MonetizationManager();
  ~MonetizationManager() override;

  template <class V>
  void Fields(V& v) {
    v("MData", MData);
    v("VideoNetworkGameId", VideoNetworkGameId);
    v("PrimaryHighInterstitialId", PrimaryHighInterstitialId);
    v("PrimaryMedInterstitialId", PrimaryMedInterstitialId);
    v("PrimaryLowInterstitialId", PrimaryLowInterstitialId);
    v("PrimaryHighRewardedId", PrimaryHighRewardedId);
    v("PrimaryMedRewardedId", PrimaryMedRewardedId);
    v("PrimaryLowRewardedId", PrimaryLowRewardedId);
    v("PrimaryBannerId", PrimaryBannerId);
    v("BannerWidth", BannerWidth);
    v("BannerHeight", BannerHeight);
    v("PrimaryBigBannerAdId", PrimaryBigBannerAdId);
    v("BigBannerWidth", BigBannerWidth);
    v("BigBannerHeight", BigBannerHeight);
  }

  void OnCreate() override;
  void OnStart() override;

  void LoadInterstitialMediation();
  void LoadRewardedVideoMediation();
  void LoadBanner();
  void LoadBigBanner();
  void ShowInterstitial(bool AdCheck);
  void ShowRewardedVideoMediation();
  void ShowBanner(bool BannerCheck, int Position);
  void HideBanner();
  void ShowBigBanner(bool MdataCheck, int Position);
  void HideBigBanner();

 private:
  void PrioritySettingInterstitial(int FirstPriority, int SecondPriority, int ThirdPriority, int FourthPriority);
  bool SwitchInterstitial(int Priority);
  void PrioritySettingRewarded();
  bool SwitchRewarded(int Priority);
  void PriorityBanner(int priority, int Position);
  void PriorityBigBanner(int Position);
  AdsManager* ByCode(int code) const;  // 0 videoNetwork, 1 High, 2 Med, 3 Low

  std::string VideoNetworkGameId;
  std::string PrimaryHighInterstitialId;
  std::string PrimaryMedInterstitialId;
  std::string PrimaryLowInterstitialId;
  std::string PrimaryHighRewardedId;
  std::string PrimaryMedRewardedId;
  std::string PrimaryLowRewardedId;
  std::string PrimaryBannerId;
  int BannerWidth = 320;
  int BannerHeight = 50;
  std::string PrimaryBigBannerAdId;
  int BigBannerWidth = 300;
  int BigBannerHeight = 250;
  std::string InterstitialTestID;
  std::string RewardedTestID;
  std::string BannerTestID;
  std::string BigBannerTestID;
  std::unique_ptr<PrimaryNetworkMonetization> High;
  std::unique_ptr<PrimaryNetworkMonetization> Med;
  std::unique_ptr<PrimaryNetworkMonetization> Low;
  std::unique_ptr<PrimaryNetworkMonetization> Banners;
  std::unique_ptr<VideoNetworkMonetization> videoNetwork;
  bool bannerAlreadyShown = false;
  bool bigbannerbannerAlreadyShown = false;
};

}  // namespace HalvornMonetization
