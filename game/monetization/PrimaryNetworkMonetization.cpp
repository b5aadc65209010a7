/*
 * Adapts the primary ad SDK to the game's ad interface: it creates ad objects, subscribes to their
 * events, loads them and shows them on request. Full-screen ads are replaced by a fresh object on
 * each load, while a banner view is created once and then shown, hidden or moved. Events that need
 * work pass through OnMainThread or the SDK's queue, so ad pointers and failure counters are
 * changed on the main thread. Position indices become anchors through the tables below, and an
 * anchor reaches a view when it is created or through a ChangePosition call.
 */
#include "game/monetization/PrimaryNetworkMonetization.h"

#include "game/core/GameManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

using sdk::primary::AdPosition;

// Indexed by BannerPositionIndex, so the order is part of the contract: index 1 is Top and index 3
// is BottomLeft.
constexpr std::array<AdPosition, 6> kBannerPositions = {AdPosition::TopLeft,    AdPosition::Top,
                                                        AdPosition::TopRight,   AdPosition::BottomLeft,
                                                        AdPosition::Bottom,     AdPosition::BottomRight};
// There are no centred places here, so the same index can mean another corner than in the table
// above: 3 is BottomRight.
constexpr std::array<AdPosition, 4> kBigBannerPositions = {AdPosition::TopLeft, AdPosition::TopRight,
                                                           AdPosition::BottomLeft, AdPosition::BottomRight};

template <size_t N>
void AssignFrom(const std::array<AdPosition, N>& table, int index, AdPosition& anchor) {
  // An index outside the table keeps the previous anchor: with six entries, 5 is taken while -1
  // and 6 change nothing.
  if (index >= 0 && static_cast<size_t>(index) < N) anchor = table[static_cast<size_t>(index)];
}

sdk::primary::AdRequest DefaultRequest() { return sdk::primary::AdRequestBuilder().Build(); }

// The view is held weakly, so a waiting retry does not keep it alive, and a view gone by then is
// skipped. Parameters are taken by value because they must survive the wait.
hh::Sequence LoadAgainAfter(std::weak_ptr<sdk::primary::BannerView> view, double seconds) {
  co_await hh::WaitRealtime(seconds);
  if (auto v = view.lock()) v->LoadAd(DefaultRequest());
}

}  // namespace

// Stores the unit ids only; the SDK is first asked for an ad by a load or a failed readiness
// check.
PrimaryNetworkMonetization::PrimaryNetworkMonetization(sdk::primary::PrimaryAdsSdk& sdk, std::string IntId,
                                                       std::string RewId)
    : sdk_(sdk), InterstitialAdID(std::move(IntId)), RewardedAdID(std::move(RewId)) {}

PrimaryNetworkMonetization::PrimaryNetworkMonetization(sdk::primary::PrimaryAdsSdk& sdk, std::string BanId,
                                                       std::string BBId, int BanW, int BanH, int BBW, int BBH)
    : sdk_(sdk),
      BannerAdId(std::move(BanId)),
      BigBannerAdId(std::move(BBId)),
      BannerWidth(BanW),
      BannerHeight(BanH),
      BigBannerWidth(BBW),
      BigBannerHeight(BBH) {}

// Destroying alive_ expires the weak tokens in queued steps, so steps still waiting do nothing.
PrimaryNetworkMonetization::~PrimaryNetworkMonetization() = default;

void PrimaryNetworkMonetization::OnMainThread(void (PrimaryNetworkMonetization::*step)()) {
  // The queued step carries a weak token instead of a bare this, since the adapter may be
  // destroyed before the queue runs. The token holds the adapter's address, hence the double
  // dereference below.
  std::weak_ptr<PrimaryNetworkMonetization*> alive = alive_;
  sdk_.EnqueueOnMainThread([alive, step] {
    if (auto self = alive.lock()) ((*self)->*step)();
  });
}

void PrimaryNetworkMonetization::RetryLoad(const std::shared_ptr<sdk::primary::BannerView>& view, int& failures) {
  // Without a view or a runner nothing is scheduled and the failure is not counted.
  if (!view || !runSequence_) return;
  // Uses the count before it is raised: 0 gives 2 s, 1 gives 4 s, 4 gives 32 s, and 5 would give
  // 64 s but is capped at 60. A successful load sets the count back to 0.
  double delay = std::min(kMaxRetrySeconds, kFirstRetrySeconds * std::pow(2.0, failures));
  ++failures;
  runSequence_(LoadAgainAfter(view, delay));
}

// ---- interstitials ----

void PrimaryNetworkMonetization::RequestInterstitial() {
  // Each request replaces the previous ad object. The handlers are attached before LoadAd, so an
  // event raised early in the load is not missed.
  interstitialAd = sdk_.CreateInterstitial(InterstitialAdID);
  interstitialAd->OnAdLoaded.Add([this] { HandleOnIntAdLoaded(); });
  interstitialAd->OnAdFailedToLoad.Add([this](const sdk::primary::AdError& e) { HandleOnIntAdFailedToLoad(e); });
  interstitialAd->OnAdOpening.Add([this] { HandleOnIntAdOpened(); });
  interstitialAd->OnAdClosed.Add([this] { HandleOnIntAdClosed(); });
  interstitialAd->LoadAd(DefaultRequest());
}

void PrimaryNetworkMonetization::LoadInterstitial() { RequestInterstitial(); }

bool PrimaryNetworkMonetization::IsInterstitialLoaded() {
  if (interstitialAd && interstitialAd->IsLoaded()) return true;
  // More than a query: a miss starts a new load, so the next request has a chance of finding an
  // ad.
  LoadInterstitial();
  return false;
}

void PrimaryNetworkMonetization::ShowInterstitial() {
  if (interstitialAd) interstitialAd->Show();
}

// Loads the next ad as soon as this one closes, on the main thread, where the other methods use
// interstitialAd.
void PrimaryNetworkMonetization::HandleOnIntAdClosed() { OnMainThread(&PrimaryNetworkMonetization::LoadInterstitial); }

// ---- rewarded videos ----

void PrimaryNetworkMonetization::RequestRewarded() {
  rewardedAd = sdk_.CreateRewarded(RewardedAdID);
  rewardedAd->OnAdLoaded.Add([this] { HandleRewardedAdLoaded(); });
  rewardedAd->OnAdOpening.Add([this] { HandleRewardedAdOpening(); });
  rewardedAd->OnAdFailedToShow.Add([this](const sdk::primary::AdError& e) { HandleRewardedAdFailedToShow(e); });
  rewardedAd->OnUserEarnedReward.Add([this](const sdk::primary::Reward& r) { HandleUserEarnedReward(r); });
  rewardedAd->OnAdClosed.Add([this] { HandleRewardedAdClosed(); });
  rewardedAd->LoadAd(DefaultRequest());
}

void PrimaryNetworkMonetization::LoadRewarded() { RequestRewarded(); }

bool PrimaryNetworkMonetization::IsRewardedLoaded() {
  // Works like the interstitial check: false also means that a new load was started.
  if (rewardedAd && rewardedAd->IsLoaded()) return true;
  LoadRewarded();
  return false;
}

void PrimaryNetworkMonetization::ShowRewarded() {
  if (rewardedAd) rewardedAd->Show();
}

void PrimaryNetworkMonetization::HandleUserEarnedReward(const sdk::primary::Reward&) {
  // The reward's kind and amount do not matter: watching to the end is what counts.
  sdk_.EnqueueOnMainThread([] {
    // Tested when the queued step runs, because the game manager may be gone by then. The step
    // needs nothing from this adapter and so carries no token.
    if (GameManager::instance) GameManager::instance->OnWatchVideoReward();
  });
}

// Separate from the reward event, so a video closed without a reward is replaced too.
void PrimaryNetworkMonetization::HandleRewardedAdClosed() { OnMainThread(&PrimaryNetworkMonetization::LoadRewarded); }

// ---- standard banner ----

void PrimaryNetworkMonetization::AssignBannerPoition() { AssignFrom(kBannerPositions, BannerPositionIndex, BannerAdPositions); }

void PrimaryNetworkMonetization::ShowBanner() {
  // An existing view is shown again without another load; the failure handler takes care of
  // repeated loads.
  if (bannerAd) {
    bannerAd->Show();
    return;
  }
  // At the anchor last assigned; ChangePositionBanner applies a newer index.
  bannerAd = sdk_.CreateBanner(BannerAdId, {BannerWidth, BannerHeight}, BannerAdPositions);
  bannerAd->OnAdLoaded.Add([this] { HandleOnBannerAdLoaded(); });
  bannerAd->OnAdFailedToLoad.Add([this](const sdk::primary::AdError& e) { HandleOnBannerAdFailedToLoad(e); });
  bannerAd->OnAdOpening.Add([this] { HandleOnBannerAdOpened(); });
  bannerAd->OnAdClosed.Add([this] { HandleOnBannerAdClosed(); });
  bannerAd->LoadAd(DefaultRequest());
}

void PrimaryNetworkMonetization::HideBanner() {
  if (bannerAd) bannerAd->Hide();
}

void PrimaryNetworkMonetization::ChangePositionBanner() {
  // Before the first ShowBanner there is no view, and the index simply waits in its field.
  if (!bannerAd) return;
  AssignBannerPoition();
  bannerAd->SetPosition(BannerAdPositions);
  bannerAd->Show();
}

// ---- big banner ----

void PrimaryNetworkMonetization::AssignBigBannerPoition() {
  // Index 0 moves the anchor from its starting value Bottom to TopLeft.
  AssignFrom(kBigBannerPositions, BigBannerPositionIndex, BigBannerAdPositions);
}

void PrimaryNetworkMonetization::ShowBigBanner() {
  if (bigbannerAd) {
    bigbannerAd->Show();
    return;
  }
  // Size and anchor are fixed from the fields at this moment; a later index needs
  // ChangePositionBigBanner.
  bigbannerAd = sdk_.CreateBanner(BigBannerAdId, {BigBannerWidth, BigBannerHeight}, BigBannerAdPositions);
  bigbannerAd->OnAdLoaded.Add([this] { HandleOnBigBannerAdLoaded(); });
  bigbannerAd->OnAdFailedToLoad.Add([this](const sdk::primary::AdError& e) { HandleOnBigBannerAdFailedToLoad(e); });
  bigbannerAd->OnAdOpening.Add([this] { HandleOnBigBannerAdOpened(); });
  bigbannerAd->OnAdClosed.Add([this] { HandleOnBigBannerAdClosed(); });
  bigbannerAd->LoadAd(DefaultRequest());
}

void PrimaryNetworkMonetization::HideBigBanner() {
  if (bigbannerAd) bigbannerAd->Hide();
}

void PrimaryNetworkMonetization::ChangePositionBigBanner() {
  if (!bigbannerAd) return;
  AssignBigBannerPoition();
  // The anchor must be assigned before this line, or the view would move to the previous place.
  // The Show after it also reveals a hidden view.
  bigbannerAd->SetPosition(BigBannerAdPositions);
  bigbannerAd->Show();
}
