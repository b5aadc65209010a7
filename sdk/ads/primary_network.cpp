/*
 * Plays a network whose loads take time and whose handlers run on another thread. LoadAd files a
 * PendingLoad with a due time; detail::Tick completes the due ones on the main thread, which sets
 * the ad's flag, writes the event and raises the handler through EventThread. Handlers post work
 * back with MainThreadQueue::Enqueue, and DrainMainThreadQueue runs it. Show passes the ad to
 * TestAds, whose callbacks later bring the reward and the close. The pending loads and the
 * initialisation handler live in one Session that is touched without a lock, so the mutex covers
 * the queue alone.
 */
#include "sdk/ads/primary_network.h"

#include "engine/platform/log.h"
#include "sdk/ads/ad_events.h"
#include "sdk/ads/ad_sim.h"
#include "sdk/ads/event_thread.h"
#include "sdk/ads/network_steps.h"
#include "sdk/ads/test_ads.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace sdk::primary {
namespace {

constexpr const char* kNetwork = "primary";

// `readyAt` is on the clock of NetworkSteps::Now(), in seconds; Tick compares the two directly.
struct PendingLoad {
  double readyAt;
  std::function<void()> complete;  // main thread; raises the outcome on the worker
};

struct Session {
  bool initialized = false;
  std::function<void(const InitializationStatus&)> onInitialized;  // raised at the next tick
  std::vector<PendingLoad> loads;
};

Session& S() {
  static Session session;
  return session;
}

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> actions;
};

Queue& Q() {
  static Queue* queue = new Queue();  // the worker may still enqueue during static destruction
  return *queue;
}

// Kept apart from the session: the player's privacy choice outlives a restart of the SDK.
std::atomic<bool> nonPersonalised{true};

// The empty second field is `what`, which Call and Event fill in. The last field says whether ads
// are personalised, hence the negation.
sdk::AdEventInfo Describe(const char* format, const std::string& unit) {
  return {kNetwork, "", format, "unit", unit, !nonPersonalised.load()};
}

void Call(const char* what, const char* format, const std::string& unit,
          const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
  sdk::AdEventInfo e = Describe(format, unit);
  e.what = what;
  EmitAdCall(e, extra);
}

void Event(const char* what, const char* format, const std::string& unit,
           const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
  sdk::AdEventInfo e = Describe(format, unit);
  e.what = what;
  EmitAdEvent(e, extra);
}

// The jobs passed here capture locals such as the error or the reward by reference, so this relies
// on Run not returning before the job has finished.
void OnWorker(const std::function<void()>& job) { EventThread::Run(job); }

// A load of `ad` that completes after the unit's latency, unless a newer load replaced it.
template <class Ad>
void StartLoad(Ad& ad, const char* format, unsigned& serial, std::function<void(Ad&, bool fill)> outcome) {
  // Each load takes the next number and compares it on completion: after two quick LoadAd calls
  // the first holds 1, finds 2 in the ad and drops its outcome, and the second goes through.
  unsigned mine = ++serial;
  Call("load", format, ad.AdUnitId());
  AdSimEntry sim = AdSim::ForUnit(ad.AdUnitId());
  // Needs an ad owned by a shared_ptr, which the Create functions ensure. The weak pointer lets an
  // ad be released while its load is pending; the outcome is then dropped.
  std::weak_ptr<Ad> weak = ad.weak_from_this();
  S().loads.push_back({sdk::NetworkSteps::Now() + sim.latency, [weak, mine, &serial = serial, fill = sim.fill, outcome] {
                         std::shared_ptr<Ad> self = weak.lock();
                         // `serial` refers to a member of the ad, so it may be read only once
                         // lock() has shown that the ad is alive.
                         if (!self || serial != mine) return;
                         outcome(*self, fill);
                       }});
}

// The ad's own state must be set before this call, so that a handler asking IsLoaded sees the new
// outcome. The caller keeps the ad alive throughout.
template <class Ad>
void RaiseLoadOutcome(Ad& ad, bool fill, const char* format) {
  if (fill) {
    Event("loaded", format, ad.AdUnitId());
    OnWorker([&ad] { ad.OnAdLoaded.Raise(); });
  } else {
    Event("failed", format, ad.AdUnitId(), {{"reason", "no fill"}});
    AdError error{"No fill"};
    OnWorker([&ad, &error] { ad.OnAdFailedToLoad.Raise(error); });
  }
}

Anchor ToAnchor(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return Anchor::TopCenter;
    case AdPosition::Bottom: return Anchor::BottomCenter;
    case AdPosition::TopLeft: return Anchor::TopLeft;
    case AdPosition::TopRight: return Anchor::TopRight;
    case AdPosition::BottomLeft: return Anchor::BottomLeft;
    case AdPosition::BottomRight: return Anchor::BottomRight;
    case AdPosition::Center: return Anchor::Center;
  }
  return Anchor::BottomCenter;
}

}  // namespace

const char* PositionName(AdPosition position) { return AnchorName(ToAnchor(position)); }

// ---- initialisation and the main-thread queue ----

void PrimaryAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  Call("initialize", "", "");
  S().initialized = true;
  // The handler waits for the next Tick, although IsInitialized is true at once. A second call
  // before that tick replaces the first handler, which then is not called.
  S().onInitialized = onComplete ? std::move(onComplete) : [](const InitializationStatus&) {};
}

bool PrimaryAds::IsInitialized() { return S().initialized; }

void PrimaryAds::SetRequestConfiguration(RequestConfiguration configuration) {
  nonPersonalised = configuration.nonPersonalisedAds;
}

RequestConfiguration PrimaryAds::GetRequestConfiguration() { return {.nonPersonalisedAds = nonPersonalised.load()}; }

void MainThreadQueue::Enqueue(std::function<void()> action) {
  std::lock_guard lock(Q().mutex);
  Q().actions.push_back(std::move(action));
}

// ---- interstitials ----

std::shared_ptr<TestInterstitialAd> TestInterstitialAd::Create(std::string adUnitId) {
  // The constructor is private, so std::make_shared cannot reach it.
  return std::shared_ptr<TestInterstitialAd>(new TestInterstitialAd(std::move(adUnitId)));
}

void TestInterstitialAd::LoadAd(const AdRequest&) {
  // A new request gives up an ad that was already loaded; IsLoaded stays false until Tick delivers
  // the outcome.
  loaded_ = false;
  StartLoad<TestInterstitialAd>(*this, "interstitial", serial_, [](TestInterstitialAd& ad, bool fill) {
    ad.loaded_ = fill;
    RaiseLoadOutcome(ad, fill, "interstitial");
  });
}

void TestInterstitialAd::Show() {
  Call("show", "interstitial", unit_);
  if (!loaded_) {
    hh::Log::Warning("primary network: the interstitial of unit " + unit_ + " is not loaded; nothing shown");
    return;
  }
  // Cleared before the show is tried, so a show that fails below uses up the ad as well and needs
  // a new LoadAd.
  loaded_ = false;
  std::shared_ptr<TestInterstitialAd> self = shared_from_this();  // the SDK holds a showing ad
  bool shown = !AdSim::ForUnit(unit_).failShow &&
               TestAds::ShowFullScreen({FullScreenKind::Interstitial, kNetwork, unit_, 0, nullptr, [self](bool) {
                                          Event("closed", "interstitial", self->unit_);
                                          OnWorker([&self] { self->OnAdClosed.Raise(); });
                                        }});
  if (!shown) {
    // A refused show is written to the event stream but raises no handler here, unlike the
    // rewarded ad's.
    Event("failed", "interstitial", unit_, {{"reason", "show"}});
    return;
  }
  Event("opened", "interstitial", unit_);
  OnWorker([this] { OnAdOpening.Raise(); });
}

// ---- rewarded videos ----

std::shared_ptr<TestRewardedAd> TestRewardedAd::Create(std::string adUnitId) {
  return std::shared_ptr<TestRewardedAd>(new TestRewardedAd(std::move(adUnitId)));
}

void TestRewardedAd::LoadAd(const AdRequest&) {
  loaded_ = false;
  StartLoad<TestRewardedAd>(*this, "rewarded", serial_, [](TestRewardedAd& ad, bool fill) {
    ad.loaded_ = fill;
    RaiseLoadOutcome(ad, fill, "rewarded");
  });
}

void TestRewardedAd::Show() {
  Call("show", "rewarded", unit_);
  AdSimEntry sim = AdSim::ForUnit(unit_);
  std::shared_ptr<TestRewardedAd> self = shared_from_this();
  // The checks run left to right and ShowFullScreen comes last, because it puts the ad on screen
  // when it succeeds.
  bool shown = loaded_ && !sim.failShow &&
               TestAds::ShowFullScreen({FullScreenKind::RewardedVideo, kNetwork, unit_, sim.video,
                                        [self] {
                                          // TestAds runs this when the video reaches its end,
                                          // before the close callback, so the reward precedes
                                          // "closed". A skipped video gets the close alone.
                                          Event("reward", "rewarded", self->unit_);
                                          Reward reward{"reward", 1};
                                          OnWorker([&self, &reward] { self->OnUserEarnedReward.Raise(reward); });
                                        },
                                        [self](bool) {
                                          Event("closed", "rewarded", self->unit_);
                                          OnWorker([&self] { self->OnAdClosed.Raise(); });
                                        }});
  if (!shown) {
    // The reason and the error text both depend on `loaded_`, so they are worked out before it is
    // cleared.
    std::string reason = loaded_ ? "show" : "not loaded";
    Event("failed", "rewarded", unit_, {{"reason", reason}});
    AdError error{loaded_ ? "The ad could not be shown" : "The ad is not loaded"};
    loaded_ = false;
    OnWorker([this, &error] { OnAdFailedToShow.Raise(error); });
    return;
  }
  loaded_ = false;
  Event("opened", "rewarded", unit_);
  OnWorker([this] { OnAdOpening.Raise(); });
}

// ---- banners ----

std::shared_ptr<TestBannerView> TestBannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  return std::shared_ptr<TestBannerView>(new TestBannerView(std::move(adUnitId), size, position));
}

// Ids come from TestAds, which hands them to both networks, so this view cannot replace the other
// network's banner.
TestBannerView::TestBannerView(std::string adUnitId, AdSize size, AdPosition position)
    : unit_(std::move(adUnitId)), size_(size), position_(position), overlayId_(TestAds::NewBannerId()) {}

TestBannerView::~TestBannerView() { TestAds::RemoveBanner(overlayId_); }

const char* TestBannerView::Format() const { return size_.height <= 90 ? "banner" : "bigbanner"; }

// Unlike the full-screen ads, a banner keeps `loaded_` during a reload: the old one stays on
// screen until the outcome arrives, and a load without fill then removes it.
void TestBannerView::LoadAd(const AdRequest&) {
  StartLoad<TestBannerView>(*this, Format(), serial_, [](TestBannerView& view, bool fill) {
    view.loaded_ = fill;
    view.Place();
    RaiseLoadOutcome(view, fill, view.Format());
  });
}

void TestBannerView::Show() {
  Call("show", Format(), unit_);
  // Before a load has succeeded this is just remembered, and Place acts on it when the outcome
  // arrives. `visible_` starts true, so a banner appears on loading even without Show.
  visible_ = true;
  Place();
}

void TestBannerView::Hide() {
  Call("hide", Format(), unit_);
  visible_ = false;
  Place();
}

void TestBannerView::SetPosition(AdPosition position) {
  Call("position", Format(), unit_, {{"position", PositionName(position)}});
  position_ = position;
  Place();
}

// Brings the overlay in line with the two flags. It may run at any change, since placing a known
// id replaces it and removing an absent one does nothing.
void TestBannerView::Place() {
  if (loaded_ && visible_)
    TestAds::PlaceBanner(overlayId_, kNetwork, unit_, Format(), ToAnchor(position_), static_cast<float>(size_.width),
                         static_cast<float>(size_.height));
  else
    TestAds::RemoveBanner(overlayId_);
}

// ---- the frame ----

namespace detail {

void DrainMainThreadQueue() {
  std::vector<std::function<void()>> actions;
  {
    std::lock_guard lock(Q().mutex);
    // The actions are taken out under the lock and run without it. An action that enqueues another
    // would otherwise lock the same mutex twice; its addition now waits for the next drain.
    actions.swap(Q().actions);
  }
  for (auto& action : actions) action();
}

void Tick() {
  if (auto done = std::move(S().onInitialized)) {
    // A moved-from std::function has an unspecified value, so it is emptied explicitly to keep the
    // handler from running again next tick.
    S().onInitialized = nullptr;
    InitializationStatus status;
    OnWorker([&done, &status] { done(status); });
  }
  double now = sdk::NetworkSteps::Now();
  // Due loads are taken out before any completes, since a handler may start a load and grow the
  // vector under the iterator. They complete in order of request, not of `readyAt`: with loads due
  // at 12 and then 11, a tick at 12.5 completes the one due at 12 first.
  std::vector<PendingLoad> due;
  auto& loads = S().loads;
  for (auto it = loads.begin(); it != loads.end();) {
    if (it->readyAt <= now) {
      due.push_back(std::move(*it));
      it = loads.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& load : due) load.complete();
}

// Pending loads vanish without an outcome. Ad objects still held elsewhere keep their own flags
// and serials.
void ResetSession() {
  S() = Session{};
  std::lock_guard lock(Q().mutex);
  Q().actions.clear();
}

}  // namespace detail
}  // namespace sdk::primary
