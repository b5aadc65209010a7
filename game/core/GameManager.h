// GameManager: the one application-wide manager. It lives from the first loading scene to the end of
// the run and carries what crosses scenes: the level to play, the loading scene's routing flag and the
// pause state. It changes scenes by name, pauses and resumes play, passes a rewarded video's reward
// to the gameplay panels, and holds the per-screen placement hooks that show advertisements and send
// analytics reports. The hooks are defined beside the monetization classes
// (game/monetization/GameManagerHooks.cpp), which reach the mediation manager and the analytics
// reporter, so the game's core depends on core, the scene registry and the shared records only.
#pragma once

#include "engine/core/owned_listeners.h"
#include "engine/core/runtime.h"

#include <functional>
#include <string>

class GameData;
class MonetizationData;

class GameManager : public hh::Component {
 public:
  static inline hh::Ref<GameManager> instance;

  GameData* Gdata = nullptr;
  MonetizationData* MData = nullptr;
  int LevelSelected = 0;
  std::string PlayerName;
  bool sceneloadinngCheck = false;

  GameManager();

  template <class V>
  void Fields(V& v) {
    v("Gdata", Gdata);
    v("MData", MData);
    v("LevelSelected", LevelSelected);
    v("PlayerName", PlayerName);
    v("sceneloadinngCheck", sceneloadinngCheck);
  }

  void OnCreate() override;

  void ChangeScene(std::string name);
  void isGamePaused(bool status);
  // A rewarded video was watched to its end: every reward listener is told (the live gameplay
  // panels); with none, a reward has no effect. A listener lives as long as its owner.
  void OnWatchVideoReward();
  void AddRewardListener(hh::Component& owner, std::function<void()> listener);

  // Placement hooks, in declaration order.
  void LoadAds();
  void FirstLoadingStart();
  void MainMenuStart();
  void MainMenuBigBanner(bool status);
  void ExitBigBanner(bool status);
  void LevelSelectionStart();
  void LoadingStart();
  void CharacterSelectionStart();
  void GamePlayStart();
  void PauseBigBanner(bool status);
  void LevelCompleteBigBanner(bool status);
  void LevelFailBigBanner(bool status);
  void PlayBtnAd();
  void LevelBtnAd();
  void PauseBtnAd();
  void LevelCompleteAd();
  void LevelFailAd();
  void HomeBtnAd();
  void RewardedAd();
  void HideBanners();

 private:
  bool GamePaused = false;
  hh::OwnedListeners<> rewardListeners_;
};
