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

VideoNetworkMonetization::VideoNetworkMonetization(std::string gameId, bool testing)
    : GameId(std::move(gameId)), isTesting(testing) {}

void VideoNetworkMonetization::LoadInterstitial() { sdk::video::Advertisement::Initialize(GameId, isTesting); }

bool VideoNetworkMonetization::IsInterstitialLoaded() { return sdk::video::Advertisement::IsReady(); }

void VideoNetworkMonetization::ShowInterstitial() { sdk::video::Advertisement::Show(); }

void VideoNetworkMonetization::LoadRewarded() { RequestRewarded(); }

bool VideoNetworkMonetization::IsRewardedLoaded() { return sdk::video::Advertisement::IsReady(RewardedPlacementId); }

void VideoNetworkMonetization::ShowRewarded() {
  std::weak_ptr<char> alive = alive_;
  sdk::video::Advertisement::Show(RewardedPlacementId, {.resultCallback = [this, alive](sdk::video::ShowResult r) {
                                                          if (!alive.expired()) HandleShowResult(r);
                                                        }});
}

void VideoNetworkMonetization::AssignBannerPoition() {
  if (BannerPositionIndex >= 0 && static_cast<size_t>(BannerPositionIndex) < kBannerPositions.size())
    sdk::video::Banner::SetPosition(kBannerPositions[static_cast<size_t>(BannerPositionIndex)]);
}

void VideoNetworkMonetization::ShowBanner() {
  if (std::exchange(bannerHidden_, false) && bannerReady_) sdk::video::Banner::Show(BannerPlacementId);
}

void VideoNetworkMonetization::HideBanner() {
  bannerHidden_ = true;
  sdk::video::Banner::Hide(false);
}

void VideoNetworkMonetization::ChangePositionBanner() { AssignBannerPoition(); }

void VideoNetworkMonetization::HandleShowResult(sdk::video::ShowResult result) {
  // Skipped and failed videos give nothing and ask for no reload.
  if (result == sdk::video::ShowResult::Finished && GameManager::instance) GameManager::instance->OnWatchVideoReward();
}

hh::Sequence VideoNetworkMonetization::ShowBannerWhenReady() {
  bannerHidden_ = false;
  while (!sdk::video::Advertisement::IsReady(BannerPlacementId)) co_await hh::Wait(kBannerPollSeconds);
  bannerReady_ = true;
  if (!bannerHidden_) sdk::video::Banner::Show(BannerPlacementId);
}
