// Stand-in for the primary ad network's SDK (the calls in sdk/api/primary_ads.h): initialisation with a
// completion handler; interstitial and rewarded-video objects per ad unit with their events; banner
// views with a size and an anchor; default ad requests; a main-thread queue drained once per frame.
//
// Threads: every call is made on the main thread. The SDK raises its ad events on a worker thread of
// its own (as such SDKs may), so handlers must not touch game state; they hand work to
// MainThreadQueue, which runs it on the main thread during the next frame.
//
// Ads are test ads (sdk/ads/test_ads.h); fill, load latency and video length come from AdSim.
// Every call and event is written to the event stream as "type":"ad","network":"primary".
// Depends on core, the event stream and the other files of sdk/ads.
#pragma once

#include "sdk/api/primary_ads.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk::primary {

class PrimaryAds {
 public:
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  static bool IsInitialized();
  static void SetRequestConfiguration(RequestConfiguration configuration);
  static RequestConfiguration GetRequestConfiguration();
};

class MainThreadQueue {
 public:
  static void Enqueue(std::function<void()> action);  // any thread
};

class TestInterstitialAd final : public InterstitialAd, public std::enable_shared_from_this<TestInterstitialAd> {
 public:
  static std::shared_ptr<TestInterstitialAd> Create(std::string adUnitId);

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  const std::string& AdUnitId() const override { return unit_; }

 private:
  explicit TestInterstitialAd(std::string adUnitId) : unit_(std::move(adUnitId)) {}
  std::string unit_;
  bool loaded_ = false;
  unsigned serial_ = 0;  // of the latest load; an older load's outcome is dropped
};

class TestRewardedAd final : public RewardedAd, public std::enable_shared_from_this<TestRewardedAd> {
 public:
  static std::shared_ptr<TestRewardedAd> Create(std::string adUnitId);

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  const std::string& AdUnitId() const override { return unit_; }

 private:
  explicit TestRewardedAd(std::string adUnitId) : unit_(std::move(adUnitId)) {}
  std::string unit_;
  bool loaded_ = false;
  unsigned serial_ = 0;
};

class TestBannerView final : public BannerView, public std::enable_shared_from_this<TestBannerView> {
 public:
  static std::shared_ptr<TestBannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  ~TestBannerView() override;

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void SetPosition(AdPosition position) override;

  bool IsLoaded() const override { return loaded_; }
  bool IsVisible() const override { return visible_; }
  AdPosition Position() const override { return position_; }
  AdSize Size() const { return size_; }
  const std::string& AdUnitId() const { return unit_; }
  // "banner" up to 90 units high, "bigbanner" above: the event stream's format for this view.
  const char* Format() const;

 private:
  TestBannerView(std::string adUnitId, AdSize size, AdPosition position);
  void Place();

  std::string unit_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool visible_ = true;
  int overlayId_;
  unsigned serial_ = 0;
};

const char* PositionName(AdPosition position);  // as the event stream writes it

namespace detail {
void DrainMainThreadQueue();
void Tick();
void ResetSession();
}  // namespace detail

}  // namespace sdk::primary
