// GameManager's placement hooks: at each screen and panel they show the advertisements the
// monetization record names and send the analytics report that goes with it; and the constructor that
// starts the manager on the shared records. Kept beside the monetization classes, so the game's core
// does not reach up into monetization and analytics.
#include "game/core/GameManager.h"

#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameData.h"
#include "game/monetization/MonetizationData.h"
#include "game/monetization/MonetizationManager.h"

namespace {

constexpr int kBannerPosition = 4;     // bottom centre
constexpr int kBigBannerPosition = 0;  // top-left

// The hooks reach the two managers through their instances; before they exist a hook does nothing.
HalvornMonetization::MonetizationManager* Ads() { return HalvornMonetization::MonetizationManager::instance.Get(); }
AnalyticsManager* Reports() { return AnalyticsManager::instance.Get(); }

// A gameplay panel opening (status true) shows its big banner where the record allows it and reports
// the panel; closing, play's own placements come back.
void PanelBigBanner(GameManager& manager, bool status, bool allowed, void (AnalyticsManager::*report)()) {
  if (!status) {
    manager.GamePlayStart();
    return;
  }
  if (auto* ads = Ads()) ads->ShowBigBanner(allowed, kBigBannerPosition);
  if (auto* reports = Reports()) (reports->*report)();
}

}  // namespace

GameManager::GameManager() : Gdata(&GameData::Shared()), MData(&MonetizationData::Shared()) {}

void GameManager::LoadAds() {
  if (auto* ads = Ads()) {
    ads->LoadInterstitialMediation();
    ads->LoadBanner();
    ads->LoadBigBanner();
    ads->LoadRewardedVideoMediation();
  }
}

void GameManager::FirstLoadingStart() {
  if (auto* ads = Ads()) {
    ads->ShowBanner(MData->OtherBanner, kBannerPosition);
    ads->ShowBigBanner(MData->FirstLoadingSceneBB, kBigBannerPosition);
  }
  if (auto* reports = Reports()) reports->ReportFirstLoading();
}

void GameManager::MainMenuStart() {
  if (auto* ads = Ads()) {
    ads->ShowBanner(MData->OtherBanner, kBannerPosition);
    ads->HideBigBanner();
  }
  if (auto* reports = Reports()) reports->ReportMainMenu();
}

void GameManager::MainMenuBigBanner(bool status) {
  if (!status) {
    MainMenuStart();
    return;
  }
  if (auto* ads = Ads()) ads->ShowBigBanner(MData->MainMenuSceneBB, kBigBannerPosition);
}

void GameManager::ExitBigBanner(bool status) {
  if (!status) {
    MainMenuStart();
    return;
  }
  if (auto* ads = Ads()) ads->ShowBigBanner(MData->MainMenuSceneBB, kBigBannerPosition);
}

void GameManager::LevelSelectionStart() {
  if (auto* ads = Ads()) ads->HideBigBanner();
  if (auto* reports = Reports()) reports->ReportLevelSelection();
}

void GameManager::LoadingStart() {
  if (auto* ads = Ads()) ads->ShowBigBanner(MData->LoadingSceneBB, kBigBannerPosition);
  if (auto* reports = Reports()) reports->ReportSecondLoading();
}

void GameManager::CharacterSelectionStart() {
  if (auto* ads = Ads()) ads->HideBigBanner();
  if (auto* reports = Reports()) reports->ReportCharacterSelection();
}

void GameManager::GamePlayStart() {
  if (auto* ads = Ads()) {
    ads->HideBigBanner();
    ads->ShowBanner(MData->GamePlayBanner, kBannerPosition);
  }
  if (auto* reports = Reports()) reports->ReportGamePlay();
}

void GameManager::PauseBigBanner(bool status) {
  PanelBigBanner(*this, status, MData->PausePanelBB, &AnalyticsManager::ReportGamePaused);
}

void GameManager::LevelCompleteBigBanner(bool status) {
  PanelBigBanner(*this, status, MData->LevelCompletePanelBB, &AnalyticsManager::ReportLevelComplete);
}

void GameManager::LevelFailBigBanner(bool status) {
  PanelBigBanner(*this, status, MData->LevelFailPanelBB, &AnalyticsManager::ReportLevelFail);
}

void GameManager::PlayBtnAd() {
  if (auto* ads = Ads()) ads->ShowInterstitial(MData->PlayButtonInterstitial);
}

void GameManager::LevelBtnAd() {
  if (auto* ads = Ads()) ads->ShowInterstitial(MData->LevelButtonInterstitial);
}

void GameManager::PauseBtnAd() {
  if (auto* ads = Ads()) ads->ShowInterstitial(MData->PauseButtonInterstitial);
}

void GameManager::LevelCompleteAd() {
  if (auto* ads = Ads()) ads->ShowInterstitial(MData->LevelCompleteInterstitial);
}

void GameManager::LevelFailAd() {
  if (auto* ads = Ads()) ads->ShowInterstitial(MData->LevelFailInterstitial);
}

void GameManager::HomeBtnAd() {
  if (auto* ads = Ads()) ads->ShowInterstitial(MData->MenuButtonInterstitial);
}

void GameManager::RewardedAd() {
  if (auto* ads = Ads()) ads->ShowRewardedVideoMediation();
}

void GameManager::HideBanners() {
  if (auto* ads = Ads()) {
    ads->HideBigBanner();
    ads->HideBanner();
  }
}
