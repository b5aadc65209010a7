// UIManager: the gameplay scene's panels (objective, pause, help, rewarded-video offer, level
// complete, level failed, puzzle) and the level outcome: a win raises and saves the progress, a loss
// saves it; both stop play, remove the player and the enemy and call the screen's placement hooks.
// The mechanics end a level through Instance; the panels' buttons are bound to its operations.
// Depends on engine/core, engine/ui, engine/tween, engine/scene (event lists), engine/audio (global
// pause), engine/platform (preferences, event stream), game/core, game/audio, game/analytics.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/scene/event_list.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/GameData.h"

class UIManager : public hh::Component {
 public:
  static constexpr const char* kLevelReachedKey = "LevelReached";
  static constexpr float kRewardSeconds = 80;

  hh::Ref<hh::GameObject> ObjectivePannel;      // first child: the card that pops in
  hh::Ref<hh::GameObject> LevelCompletePannel;  // child 1: the next-level control
  hh::Ref<hh::GameObject> LevelFailedPannel;
  hh::Ref<hh::GameObject> PausePannel;
  hh::Ref<hh::GameObject> PuzzlePanel;
  hh::Ref<hh::GameObject> CameraImg;  // held
  hh::Ref<hh::GameObject> HelpPanel;  // slides vertically
  hh::Ref<hh::Text> Helptext;         // held
  hh::Ref<hh::Button> Helpbtn;
  hh::Ref<hh::GameObject> WatchVideoPannel;  // first child: the card
  hh::Ref<hh::GameObject> PickObjbtn, OpenDoorBtn, FireButton, PowerButton, PinButton, ShootButton,
      Ammos;                               // held
  GameData* Gdata = &GameData::Shared();   // the shared progress record
  hh::Ref<hh::GameObject> TimerObject;     // carries the level timer
  hh::Ref<hh::Text> Cashtxt;               // held
  bool levelCompleted = false;             // held
  hh::Ref<hh::GameObject> DeathCamera;     // held
  hh::Ref<hh::Text> RemainingBullets;      // held
  hh::EventList OnTimesUp;                 // never invoked
  hh::EventList OnWatchVideoSuccessfully;  // never invoked
  hh::EventList OnCameraCaught;            // never invoked
  hh::EventList OnLevelComplete;           // never invoked
  hh::EventList OnLevelFailedEvent;        // invoked by the offer panel's closing
  static inline hh::Ref<UIManager> Instance;
  bool islevelCompleted = false;  // held

  template <class V>
  void Fields(V& v) {
    v("ObjectivePannel", ObjectivePannel);
    v("LevelCompletePannel", LevelCompletePannel);
    v("LevelFailedPannel", LevelFailedPannel);
    v("PausePannel", PausePannel);
    v("PuzzlePanel", PuzzlePanel);
    v("CameraImg", CameraImg);
    v("HelpPanel", HelpPanel);
    v("Helptext", Helptext);
    v("Helpbtn", Helpbtn);
    v("WatchVideoPannel", WatchVideoPannel);
    v("PickObjbtn", PickObjbtn);
    v("OpenDoorBtn", OpenDoorBtn);
    v("FireButton", FireButton);
    v("PowerButton", PowerButton);
    v("PinButton", PinButton);
    v("ShootButton", ShootButton);
    v("Ammos", Ammos);
    v("Gdata", Gdata);
    v("TimerObject", TimerObject);
    v("Cashtxt", Cashtxt);
    v("levelCompleted", levelCompleted);
    v("DeathCamera", DeathCamera);
    v("RemainingBullets", RemainingBullets);
    v("OnTimesUp", OnTimesUp);
    v("OnWatchVideoSuccessfully", OnWatchVideoSuccessfully);
    v("OnCameraCaught", OnCameraCaught);
    v("OnLevelComplete", OnLevelComplete);
    v("OnLevelFailedEvent", OnLevelFailedEvent);
    v("islevelCompleted", islevelCompleted);
  }

  void OnCreate() override;
  void OnStart() override;

  void OnObjectivePannelShow();
  void ObjectPannelOKBtnClick();
  void OnGamePausePannelShow();
  void OnGameResume();
  void OnMainMenuButtonClick();
  void OnRestartLevel();
  void OnNextLevel();
  void Help();
  void OnPuzzlePanelShow();
  void TimesUp();
  void WatchVideoPanel();
  void WatchVideoAd();
  void nothanks();
  void OnWatchedVideoSuccessfully();
  void OnLevelCompletePannelShow();
  void winLevel(int l);
  void OnLevelFailedPannelShow();

  // The level has had its end (win, loss or declined offer): every later end, offer or reward is
  // ignored, however the controls are tapped after it.
  bool LevelEnded() const { return levelEnded_; }

 private:
  hh::Sequence MoveHelp();
  // True the first time only: the caller goes on to end the level.
  bool EndLevel();

  bool levelEnded_ = false;
};
