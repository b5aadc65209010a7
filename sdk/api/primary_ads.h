// The primary ad network's SDK as the game calls it: initialisation with a completion handler;
// interstitial and rewarded-video objects per ad unit with their events; banner views with a size
// and an anchor; default ad requests; a main-thread queue. A binding (the stand-in in sdk/ads, a
// phone's real SDK) implements PrimaryAdsSdk and the three ad kinds.
//
// Threads: every call is made on the main thread. The SDK may raise its ad events on a thread of its
// own, so handlers must not touch game state; they hand work to EnqueueOnMainThread, which runs it on
// the main thread during the next frame. Depends on std.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk::primary {

// The network's published test ad units; test mode uses them.
inline constexpr const char* kTestInterstitialUnit = "primary-test/interstitial";
inline constexpr const char* kTestRewardedUnit = "primary-test/rewarded";
inline constexpr const char* kTestBannerUnit = "primary-test/banner";

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Raise(Args... args) const {
    for (const Handler& h : handlers_) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};
class AdRequestBuilder {
 public:
  AdRequest Build() const { return {}; }  // default settings: no keywords, no extras
};

struct AdError {
  std::string message;
};
struct Reward {
  std::string type;
  double amount = 0;
};
struct InitializationStatus {
  bool complete = true;
};

struct AdSize {
  int width = 0;   // size units
  int height = 0;
};
// The SDK's seven anchors.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Settings that apply to every request from then on. Requests are non-personalised unless the
// game says the player has opted in.
struct RequestConfiguration {
  bool nonPersonalisedAds = true;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual const std::string& AdUnitId() const = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<const AdError&> OnAdFailedToShow;
  AdEvent<const Reward&> OnUserEarnedReward;
  AdEvent<> OnAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual const std::string& AdUnitId() const = 0;
};

// Loads when asked and stands at its anchor once loaded, unless hidden.
class BannerView {
 public:
  virtual ~BannerView() = default;
  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(AdPosition position) = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsVisible() const = 0;
  virtual AdPosition Position() const = 0;
};

class PrimaryAdsSdk {
 public:
  virtual ~PrimaryAdsSdk() = default;
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetRequestConfiguration(RequestConfiguration configuration) = 0;
  virtual RequestConfiguration GetRequestConfiguration() const = 0;
  virtual void EnqueueOnMainThread(std::function<void()> action) = 0;  // any thread

  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(std::string adUnitId) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(std::string adUnitId, AdSize size, AdPosition position) = 0;
};

}  // namespace sdk::primary
