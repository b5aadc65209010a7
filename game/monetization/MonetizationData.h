// MonetizationData: the ad configuration record (test switch, network priority codes, one switch per
// placement). One shared record; the configuration loader overwrites it at start from the remote
// document, the mediation manager and the placement hooks read it. Depends on std only.
#pragma once

#include <cstdint>

class MonetizationData {
 public:
  // A record made in code has every number 0 and every switch false.
  bool isTesting = false;
  int32_t FirstPriorityInterstitial = 0;
  int32_t SecondPriorityInterstitial = 0;
  int32_t ThirdPriorityInterstitial = 0;
  int32_t FourthPriorityInterstitial = 0;
  int32_t FirstPriorityBanner = 0;
  int32_t SecondPriorityBanner = 0;
  int32_t FirstPriorityRewarded = 0;
  int32_t SecondPriorityRewarded = 0;
  int32_t ThirdPriorityRewarded = 0;
  int32_t FourthPriorityRewarded = 0;
  bool PlayButtonInterstitial = false;
  bool LevelButtonInterstitial = false;
  bool LevelCompleteInterstitial = false;
  bool LevelFailInterstitial = false;
  bool PauseButtonInterstitial = false;
  bool MenuButtonInterstitial = false;
  bool GamePlayBanner = false;
  bool OtherBanner = false;
  bool RewardedVideo = false;
  bool FirstLoadingSceneBB = false;
  bool MainMenuSceneBB = false;
  bool LoadingSceneBB = false;
  bool PausePanelBB = false;
  bool LevelCompletePanelBB = false;
  bool LevelFailPanelBB = false;
  bool OtherSceneBB = false;

  template <class V>
  void Fields(V& v) {
    v("isTesting", isTesting);
    v("FirstPriorityInterstitial", FirstPriorityInterstitial);
    v("SecondPriorityInterstitial", SecondPriorityInterstitial);
    v("ThirdPriorityInterstitial", ThirdPriorityInterstitial);
    v("FourthPriorityInterstitial", FourthPriorityInterstitial);
    v("FirstPriorityBanner", FirstPriorityBanner);
    v("SecondPriorityBanner", SecondPriorityBanner);
    v("FirstPriorityRewarded", FirstPriorityRewarded);
    v("SecondPriorityRewarded", SecondPriorityRewarded);
    v("ThirdPriorityRewarded", ThirdPriorityRewarded);
    v("FourthPriorityRewarded", FourthPriorityRewarded);
    v("PlayButtonInterstitial", PlayButtonInterstitial);
    v("LevelButtonInterstitial", LevelButtonInterstitial);
    v("LevelCompleteInterstitial", LevelCompleteInterstitial);
    v("LevelFailInterstitial", LevelFailInterstitial);
    v("PauseButtonInterstitial", PauseButtonInterstitial);
    v("MenuButtonInterstitial", MenuButtonInterstitial);
    v("GamePlayBanner", GamePlayBanner);
    v("OtherBanner", OtherBanner);
    v("RewardedVideo", RewardedVideo);
    v("FirstLoadingSceneBB", FirstLoadingSceneBB);
    v("MainMenuSceneBB", MainMenuSceneBB);
    v("LoadingSceneBB", LoadingSceneBB);
    v("PausePanelBB", PausePanelBB);
    v("LevelCompletePanelBB", LevelCompletePanelBB);
    v("LevelFailPanelBB", LevelFailPanelBB);
    v("OtherSceneBB", OtherSceneBB);
  }

  // The record as it ships (test mode off); it matters only when the remote document cannot be parsed.
  static MonetizationData Shipped();
  // The one process-wide record; it starts with the shipped values.
  static MonetizationData& Shared();
};
