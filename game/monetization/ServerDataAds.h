// ServerDataAds: the remote ad configuration document as read, 28 texts by the document's keys, each
// absent until the document gives it. Depends on std only.
#pragma once

#include <optional>
#include <string>

// Holds raw words between the JSON reader and Apply. Optional texts keep an absent key apart from
// a word that is not recognised: both fall back, but only the second earns a warning.
class ServerDataAds {
 public:
  // Only the exact text "true" turns testing on; absent or anything else means off.
  std::optional<std::string> isTesting;
  // Takes "Video", "High", "Med" or "Low", which become the codes 0 to 3 of the waterfalls.
  std::optional<std::string> FirstPriorityInterstitial;
  std::optional<std::string> SecondPriorityInterstitial;
  std::optional<std::string> ThirdPriorityInterstitial;
  std::optional<std::string> FourthPriorityInterstitial;
  // Banners know just "Video" (0) and "Primary" (1); "High" here would fall back.
  std::optional<std::string> FirstPriorityBanner;
  std::optional<std::string> SecondPriorityBanner;
  std::optional<std::string> FirstPriorityRewarded;
  std::optional<std::string> SecondPriorityRewarded;
  std::optional<std::string> ThirdPriorityRewarded;
  std::optional<std::string> FourthPriorityRewarded;
  // A switch given as text: Apply reads it as on unless it is exactly "false", so an absent key
  // leaves the ad allowed.
  std::optional<std::string> PlayButtonInterstitial;
  std::optional<std::string> LevelButtonInterstitial;
  std::optional<std::string> PauseButtonInterstitial;
  std::optional<std::string> LevelCompleteInterstitial;
  std::optional<std::string> LevelFailInterstitial;
  // Stored by Apply as MenuButtonInterstitial.
  std::optional<std::string> MainMenuInterstitial;
  std::optional<std::string> Rewarded;
  std::optional<std::string> GamePlayBanner;
  std::optional<std::string> OtherBanner;
  std::optional<std::string> FirstLoadingSceneBB;
  std::optional<std::string> MainMenuSceneBB;
  std::optional<std::string> OtherSceneBB;
  std::optional<std::string> LoadingSceneBB;
  std::optional<std::string> PausePanelBB;
  std::optional<std::string> LevelCompletePanelBB;
  std::optional<std::string> LevelFailPanelBB;
  std::optional<std::string> ExitPanelBB;

  // The document's keys in their order.
  template <class V>
  void Fields(V& v) {
    // Each key is passed with its field by reference, so a visitor can fill the record. A field
    // missing from this list would stay absent, and its key would be reported as unknown.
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
    v("PauseButtonInterstitial", PauseButtonInterstitial);
    v("LevelCompleteInterstitial", LevelCompleteInterstitial);
    v("LevelFailInterstitial", LevelFailInterstitial);
    v("MainMenuInterstitial", MainMenuInterstitial);
    v("Rewarded", Rewarded);
    v("GamePlayBanner", GamePlayBanner);
    v("OtherBanner", OtherBanner);
    v("FirstLoadingSceneBB", FirstLoadingSceneBB);
    v("MainMenuSceneBB", MainMenuSceneBB);
    v("OtherSceneBB", OtherSceneBB);
    v("LoadingSceneBB", LoadingSceneBB);
    v("PausePanelBB", PausePanelBB);
    v("LevelCompletePanelBB", LevelCompletePanelBB);
    v("LevelFailPanelBB", LevelFailPanelBB);
    v("ExitPanelBB", ExitPanelBB);
  }
};
