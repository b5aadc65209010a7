// Stand-in for the primary ad network's SDK: initialisation with a completion handler; interstitial
// and rewarded-video objects per ad unit with their events; banner views with a size and an anchor;
// default ad requests; a main-thread queue drained once per frame on the main loop.
//
// Threads: every call is made on the main thread. The SDK raises its ad events on a worker thread of
// its own (as such SDKs may), so handlers must not touch game state; they hand work to
// MainThreadQueue, which runs it on the main thread during the next frame.
//
// Ads are test ads (sdk/ads/test_ads.h); fill, load latency and video length come from AdSim.
// Every call and event is written to the event stream as "type":"ad","network":"primary".
// Depends on core, the event stream and the other files of sdk/ads.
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

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();
  const std::string& AdUnitId() const { return unit_; }

 private:
  explicit InterstitialAd(std::string adUnitId) : unit_(std::move(adUnitId)) {}
  std::string unit_;
  bool loaded_ = false;
  unsigned serial_ = 0;  // of the latest load; an older load's outcome is dropped
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  static std::shared_ptr<RewardedAd> Create(std::string adUnitId);

  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<const AdError&> OnAdFailedToShow;
  AdEvent<const Reward&> OnUserEarnedReward;
  AdEvent<> OnAdClosed;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();
  const std::string& AdUnitId() const { return unit_; }

 private:
  explicit RewardedAd(std::string adUnitId) : unit_(std::move(adUnitId)) {}
  std::string unit_;
  bool loaded_ = false;
  unsigned serial_ = 0;
};

// Loads when asked and stands at its anchor once loaded, unless hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();

  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void SetPosition(AdPosition position);

  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return visible_; }
  AdPosition Position() const { return position_; }
  AdSize Size() const { return size_; }
  const std::string& AdUnitId() const { return unit_; }
  // "banner" up to 90 units high, "bigbanner" above: the event stream's format for this view.
  const char* Format() const;

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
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
