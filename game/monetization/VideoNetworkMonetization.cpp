/*
 * Passes the ad manager's calls on to the video SDK. Loading an interstitial initialises the SDK
 * with the game id; readiness is then asked for and shows are requested by placement. The outcome
 * of a rewarded video returns through HandleShowResult to the game manager. ShowBanner, HideBanner
 * and the ShowBannerWhenReady sequence share a ready flag and a hidden flag, which together decide
 * whether the banner appears.
 */
#include "game/monetization/VideoNetworkMonetization.h"

#include "game/core/GameManager.h"

#include <array>
#include <utility>

namespace {

using sdk::video::BannerPosition;

constexpr std::array<BannerPosition, 6> kBannerPositions = {BannerPosition::TopLeft,    BannerPosition::TopCenter,
                                                            BannerPosition::TopRight,   BannerPosition::BottomLeft,
                                                            BannerPosition::BottomCenter, BannerPosition::BottomRight};
constexpr double kBannerPollSeconds = 0.5;  // game time

}  // namespace

VideoNetworkMonetization::VideoNetworkMonetization(sdk::video::VideoAdsSdk& sdk, std::string gameId, bool testing)
    : sdk_(sdk), GameId(std::move(gameId)), isTesting(testing) {}

void VideoNetworkMonetization::LoadInterstitial() { sdk_.Initialize(GameId, isTesting); }

bool VideoNetworkMonetization::IsInterstitialLoaded() { return sdk_.IsReady(); }

void VideoNetworkMonetization::ShowInterstitial() { sdk_.Show(); }

void VideoNetworkMonetization::LoadRewarded() { RequestRewarded(); }

bool VideoNetworkMonetization::IsRewardedLoaded() { return sdk_.IsReady(RewardedPlacementId); }

void VideoNetworkMonetization::ShowRewarded() {
  // The callback holds a weak reference, so once the adapter is destroyed it has expired and
  // `this` is not touched.
  std::weak_ptr<char> alive = alive_;
  sdk_.Show(RewardedPlacementId, {.resultCallback = [this, alive](sdk::video::ShowResult r) {
                                   if (!alive.expired()) HandleShowResult(r);
                                 }});
}

void VideoNetworkMonetization::AssignBannerPoition() {
  // An index outside 0..5, such as -1 or 6, leaves the SDK's position as it was.
  if (BannerPositionIndex >= 0 && static_cast<size_t>(BannerPositionIndex) < kBannerPositions.size())
    sdk_.SetBannerPosition(kBannerPositions[static_cast<size_t>(BannerPositionIndex)]);
}

void VideoNetworkMonetization::ShowBanner() {
  // The exchange clears the flag and tests its old value, so a show without a hide before it does
  // nothing. If the placement is not ready yet, clearing the flag is enough: the waiting sequence
  // then shows the banner.
  if (std::exchange(bannerHidden_, false) && bannerReady_) sdk_.ShowBanner(BannerPlacementId);
}

void VideoNetworkMonetization::HideBanner() {
  bannerHidden_ = true;
  sdk_.HideBanner();
}

void VideoNetworkMonetization::ChangePositionBanner() { AssignBannerPoition(); }

void VideoNetworkMonetization::HandleShowResult(sdk::video::ShowResult result) {
  // Skipped and failed videos give nothing and ask for no reload.
  if (result == sdk::video::ShowResult::Finished && GameManager::instance) GameManager::instance->OnWatchVideoReward();
}

hh::Sequence VideoNetworkMonetization::ShowBannerWhenReady() {
  // Forgets an earlier hide, so only one made during the wait counts.
  bannerHidden_ = false;
  while (!sdk_.IsReady(BannerPlacementId)) co_await hh::Wait(kBannerPollSeconds);
  // Set even when the banner stays hidden, so that a later ShowBanner can bring it up.
  bannerReady_ = true;
  if (!bannerHidden_) sdk_.ShowBanner(BannerPlacementId);
}
