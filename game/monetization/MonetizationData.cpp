#include "game/monetization/MonetizationData.h"

MonetizationData MonetizationData::Shipped() {
  // The designers' values: live ads (a page that is not the document, such as a network's sign-in
  // page, must not switch a release to test ads), the primary network first, every placement on.
  MonetizationData d;
  d.isTesting = false;
  d.FirstPriorityInterstitial = 1;
  d.SecondPriorityInterstitial = 2;
  d.ThirdPriorityInterstitial = 3;
  d.FourthPriorityInterstitial = 0;
  d.FirstPriorityBanner = 1;
  d.SecondPriorityBanner = 0;
  d.FirstPriorityRewarded = 1;
  d.SecondPriorityRewarded = 2;
  d.ThirdPriorityRewarded = 3;
  d.FourthPriorityRewarded = 0;
  d.PlayButtonInterstitial = d.LevelButtonInterstitial = d.LevelCompleteInterstitial = true;
  d.LevelFailInterstitial = d.PauseButtonInterstitial = d.MenuButtonInterstitial = true;
  d.GamePlayBanner = d.OtherBanner = d.RewardedVideo = true;
  d.FirstLoadingSceneBB = d.MainMenuSceneBB = d.LoadingSceneBB = d.PausePanelBB = true;
  d.LevelCompletePanelBB = d.LevelFailPanelBB = d.OtherSceneBB = true;
  return d;
}

MonetizationData& MonetizationData::Shared() {
  static MonetizationData shared = Shipped();
  return shared;
}
