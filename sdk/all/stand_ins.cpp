/*
 * Gives the game its SDK bindings: four adapters that forward calls to static functions of the ad
 * and analytics classes. The adapters have no fields, so what is remembered between calls lies
 * behind those functions and not here. UseStandIns stores pointers to the adapters in the record
 * that game code reads through Bound. AddStandInSteps ties the same classes to a runtime, giving
 * them frame steps and a clock.
 */
#include "sdk/all/stand_ins.h"

#include "engine/core/runtime.h"
#include "sdk/ads/network_steps.h"
#include "sdk/ads/primary_network.h"
#include "sdk/ads/test_ads.h"
#include "sdk/ads/video_network.h"
#include "sdk/analytics/analytics.h"
#include "sdk/api/sdks.h"

namespace sdk {
namespace {

// Ads made here are returned as shared pointers and the adapter keeps none of them, so it plays no
// part in how long an ad lives.
class StandInPrimary final : public primary::PrimaryAdsSdk {
 public:
  void Initialize(std::function<void(const primary::InitializationStatus&)> onComplete) override {
    primary::PrimaryAds::Initialize(std::move(onComplete));
  }
  bool IsInitialized() const override { return primary::PrimaryAds::IsInitialized(); }
  void SetRequestConfiguration(primary::RequestConfiguration configuration) override {
    primary::PrimaryAds::SetRequestConfiguration(configuration);
  }
  primary::RequestConfiguration GetRequestConfiguration() const override {
    return primary::PrimaryAds::GetRequestConfiguration();
  }
  // The interface lets this be called from any thread. The adapter touches no data of its own and
  // so adds no lock; keep it that way if fields are ever added.
  void EnqueueOnMainThread(std::function<void()> action) override { primary::MainThreadQueue::Enqueue(std::move(action)); }
  std::shared_ptr<primary::InterstitialAd> CreateInterstitial(std::string adUnitId) override {
    return primary::TestInterstitialAd::Create(std::move(adUnitId));
  }
  std::shared_ptr<primary::RewardedAd> CreateRewarded(std::string adUnitId) override {
    return primary::TestRewardedAd::Create(std::move(adUnitId));
  }
  std::shared_ptr<primary::BannerView> CreateBanner(std::string adUnitId, primary::AdSize size,
                                                    primary::AdPosition position) override {
    return primary::TestBannerView::Create(std::move(adUnitId), size, position);
  }
};

class StandInVideo final : public video::VideoAdsSdk {
 public:
  void Initialize(std::string_view gameId, bool testMode) override { video::Advertisement::Initialize(gameId, testMode); }
  bool IsReady() override { return video::Advertisement::IsReady(); }
  bool IsReady(std::string_view placementId) override { return video::Advertisement::IsReady(placementId); }
  void Show() override { video::Advertisement::Show(); }
  // The options carry a std::function, so they are moved on to spare a copy of the callback and
  // what it captured.
  void Show(std::string_view placementId, video::ShowOptions options) override {
    video::Advertisement::Show(placementId, std::move(options));
  }
  void SetPersonalisedAds(bool consent) override { video::Advertisement::SetPersonalisedAds(consent); }
  void SetBannerPosition(video::BannerPosition position) override { video::Banner::SetPosition(position); }
  void ShowBanner(std::string_view placementId) override { video::Banner::Show(placementId); }
  // The interface promises that a hidden banner is kept for the next show, so the argument must
  // not become one that discards it.
  void HideBanner() override { video::Banner::Hide(false); }
};

class StandInAnalytics final : public analytics::AnalyticsSdk {
 public:
  void Initialize() override { analytics::Analytics::Initialize(); }
  void CustomEvent(std::string_view name) override { analytics::Analytics::CustomEvent(name); }
  void CustomEvent(std::string_view name, float value) override { analytics::Analytics::CustomEvent(name, value); }
  void ProgressionEvent(analytics::ProgressionStatus status, std::string_view name) override {
    analytics::Analytics::ProgressionEvent(status, name);
  }
  void ProgressionEvent(analytics::ProgressionStatus status, std::string_view name1, std::string_view name2) override {
    analytics::Analytics::ProgressionEvent(status, name1, name2);
  }
};

class StandInScreen final : public AdScreen {
 public:
  bool ShowingFullScreen() const override { return TestAds::ShowingFullScreen(); }
  void SetPaused(bool paused) override { TestAds::SetPaused(paused); }
};

}  // namespace

// Bound keeps plain pointers and owns nothing, hence the static locals: they last until the
// process ends. A second call binds the same four objects again.
void UseStandIns() {
  static StandInPrimary primary;
  static StandInVideo video;
  static StandInAnalytics analytics;
  static StandInScreen screen;
  // Designated initialisers must follow the field order of Sdks. A field left out would stay null.
  Use({.primary = &primary, .video = &video, .analytics = &analytics, .screen = &screen});
}

// A later call replaces the analytics clock with that of the new runtime; sharing ownership keeps
// the time object alive while analytics still reads it.
void AddStandInSteps(hh::Runtime& runtime) {
  NetworkSteps::Add(runtime);
  analytics::Analytics::UseClock(runtime.SharedTime());
}

}  // namespace sdk
