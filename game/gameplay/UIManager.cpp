#include "game/gameplay/UIManager.h"

#include "engine/audio/audio_engine.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/ObjectiveHandler.h"
#include "game/gameplay/TimerScript.h"

HH_COMPONENT(UIManager)
HH_OPERATION(UIManager, OnObjectivePannelShow)
HH_OPERATION(UIManager, ObjectPannelOKBtnClick)
HH_OPERATION(UIManager, OnGamePausePannelShow)
HH_OPERATION(UIManager, OnGameResume)
HH_OPERATION(UIManager, OnMainMenuButtonClick)
HH_OPERATION(UIManager, OnRestartLevel)
HH_OPERATION(UIManager, OnNextLevel)
HH_OPERATION(UIManager, Help)
HH_OPERATION(UIManager, OnPuzzlePanelShow)
HH_OPERATION(UIManager, TimesUp)
HH_OPERATION(UIManager, WatchVideoPanel)
HH_OPERATION(UIManager, WatchVideoAd)
HH_OPERATION(UIManager, nothanks)
HH_OPERATION(UIManager, OnWatchedVideoSuccessfully)
HH_OPERATION(UIManager, OnLevelCompletePannelShow)
HH_OPERATION(UIManager, winLevel)
HH_OPERATION(UIManager, OnLevelFailedPannelShow)

namespace {

constexpr int kLastLevel = 7;
constexpr float kPanelSeconds = 0.25f;
constexpr float kControlsSeconds = 0.1f;  // game time
constexpr float kHelpShownY = 360;
constexpr float kHelpHiddenY = 600;
constexpr float kHelpSlideSeconds = 0.5f;  // game time

GameManager& Manager() { return *GameManager::instance; }
GamePlayHandler& Handler() { return *GamePlayHandler::instance; }

void PlayButtonClick() {
  if (SoundManager* sound = Singleton<SoundManager>::Instance(); sound && AudioClipsSource::Instance)
    sound->PlayEffect(AudioClipsSource::Instance->GenericButtonClip);
}

void Pause() { Manager().isGamePaused(true); }
void Resume() { Manager().isGamePaused(false); }

// Guarded: an object already destroyed, or on its way out, is skipped.
void DestroyIfPresent(const hh::Ref<hh::GameObject>& object) {
  if (object && !object->IsPendingDestroy()) hh::Destroy(object.Get());
}

void ReportOutcome(const char* result) {
  hh::EventStream::Emit({{"type", "outcome"}, {"result", result}, {"level", Manager().LevelSelected}});
}

}  // namespace

void UIManager::OnCreate() {
  if (!Instance) Instance = this;
}

void UIManager::OnStart() { OnObjectivePannelShow(); }

void UIManager::OnObjectivePannelShow() {
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) {
    sound->Play();
    if (AudioClipsSource::Instance) sound->PlayBackgroundMusic(AudioClipsSource::Instance->GamePlayClip);
  }
  ObjectivePannel->SetActive(true);
  hh::GameObject& card = ObjectivePannel->transform().GetChild(0)->gameObject();
  hh::Tween::ScaleTo(&card, 1, kPanelSeconds).SetEase(hh::Ease::OutBounce).SetRealtime().OnComplete([] {
    const std::string& objective = Handler().CurrentLevel().Objective;
    ObjectiveHandler::Instance->WriteText(objective);
    ObjectiveHandler::Instance->ObjDesText->text = objective;
  });
}

void UIManager::ObjectPannelOKBtnClick() {
  hh::Ref<hh::GameObject> panel = ObjectivePannel;
  hh::Tween::ScaleTo(panel.Get(), 0, kPanelSeconds).SetEase(hh::Ease::InBack).OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

void UIManager::OnGamePausePannelShow() {
  Pause();
  Manager().PauseBigBanner(true);
  Manager().PauseBtnAd();
  hh::Tween::ScaleTo(Handler().PlayerControlsUI.Get(), 0, kControlsSeconds);
  PausePannel->SetActive(true);
  PlayButtonClick();
}

void UIManager::OnGameResume() {
  PlayButtonClick();
  Manager().PauseBigBanner(false);
  Resume();
  PausePannel->SetActive(false);
  // The shrink started at pause crawls on paused time; it must not outlast the grow back.
  hh::GameObject* controls = Handler().PlayerControlsUI.Get();
  hh::Tween::Kill(controls);
  hh::Tween::ScaleTo(controls, 1, kControlsSeconds);
}

void UIManager::OnMainMenuButtonClick() {
  hh::AudioEngine::Get().SetPaused(false);
  PlayButtonClick();
  Manager().ChangeScene("MainMenu");
  Manager().HomeBtnAd();
}

void UIManager::OnRestartLevel() {
  hh::AudioEngine::Get().SetPaused(false);
  Manager().ChangeScene("GamePlay");
  Resume();
  PlayButtonClick();
}

void UIManager::OnNextLevel() {
  PlayButtonClick();
  Manager().LevelSelected += 1;
  Manager().ChangeScene("Loading2");
  AnalyticsManager::instance->ReportNextLevel();
}

void UIManager::Help() { StartSequence(MoveHelp()); }

hh::Sequence UIManager::MoveHelp() {
  co_await hh::Wait(0.1);
  hh::Tween::LocalMoveY(HelpPanel.Get(), kHelpShownY, kHelpSlideSeconds);
  Helpbtn->interactable = false;
  co_await hh::Wait(10.0);
  hh::Ref<hh::Button> button = Helpbtn;
  hh::Tween::LocalMoveY(HelpPanel.Get(), kHelpHiddenY, kHelpSlideSeconds).OnComplete([button] {
    if (button) button->interactable = true;
  });
}

void UIManager::OnPuzzlePanelShow() { PuzzlePanel->SetActive(true); }

void UIManager::TimesUp() { WatchVideoPanel(); }

void UIManager::WatchVideoPanel() {
  hh::Log::Info("Rewarded [anel Active");
  Handler().PlayerControlsUI->SetActive(false);
  WatchVideoPannel->SetActive(true);
  Pause();
}

void UIManager::WatchVideoAd() { Manager().RewardedAd(); }

void UIManager::nothanks() {
  WatchVideoPannel->SetActive(false);
  LevelFailedPannel->SetActive(true);
  Resume();
}

void UIManager::OnWatchedVideoSuccessfully() {
  Resume();
  hh::Log::Info("Watch Video Successfully");
  TimerScript& timer = *TimerObject->GetComponent<TimerScript>();
  timer.timeLeft = kRewardSeconds;
  timer.clock = false;
  WatchVideoPannel->SetActive(false);
  Handler().PlayerControlsUI->SetActive(true);
}

void UIManager::OnLevelCompletePannelShow() {
  Handler().PlayerControlsUI->SetActive(false);
  DestroyIfPresent(Handler().Player);
  DestroyIfPresent(Handler().Enemy);
  if (Manager().LevelSelected == kLastLevel) LevelCompletePannel->transform().GetChild(1)->gameObject().SetActive(false);
  LevelCompletePannel->SetActive(true);
  Pause();
  Manager().LevelCompleteBigBanner(true);
  Manager().LevelCompleteAd();
  winLevel(Manager().LevelSelected);
  PersistentDataManager::instance->SaveData();
  ReportOutcome("complete");
}

void UIManager::winLevel(int l) {
  if (l < Gdata->LevelCompleted) return;
  hh::Prefs::Get().SetInt(kLevelReachedKey, l + 1);
  Gdata->LevelCompleted = l + 1;
}

void UIManager::OnLevelFailedPannelShow() {
  Handler().PlayerControlsUI->SetActive(false);
  PersistentDataManager::instance->SaveData();
  DestroyIfPresent(Handler().Player);
  DestroyIfPresent(Handler().Enemy);
  LevelFailedPannel->SetActive(true);
  Pause();
  Manager().LevelFailBigBanner(true);
  Manager().LevelFailAd();
  ReportOutcome("failed");
}
