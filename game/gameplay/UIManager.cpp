/*
 * Moves the gameplay scene between its panels and settles how the level ends. Completion, failure
 * and a declined offer all go through EndLevel, whose latch levelEnded_ lets the first of them win
 * and turns the later ones away. WatchVideoPanel pauses play and waits for one of two answers:
 * nothanks, which ends the level, or the reward listener registered in OnStart, which gives the
 * timer fresh seconds. Pausing and scene changes go through GameManager; level data and the player
 * objects come from GamePlayHandler.
 */
#include "game/gameplay/UIManager.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/runtime.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/ObjectiveHandler.h"
#include "game/gameplay/TimerScript.h"

namespace {

constexpr int kLastLevel = 7;
constexpr float kPanelSeconds = 0.25f;
constexpr float kControlsSeconds = 0.1f;  // game time
constexpr float kHelpShownY = 360;
constexpr float kHelpHiddenY = 600;
constexpr float kHelpSlideSeconds = 0.5f;  // game time

// Both accessors dereference without a test, so callers need the instances alive; the callback in
// OnObjectivePannelShow checks for the handler first.
GameManager& Manager() { return *GameManager::instance; }
GamePlayHandler& Handler() { return *GamePlayHandler::instance; }

void PlayButtonClick(hh::Runtime& runtime) {
  if (SoundManager* sound = Singleton<SoundManager>::Instance(runtime); sound && AudioClipsSource::Instance)
    sound->PlayEffect(AudioClipsSource::Instance->GenericButtonClip);
}

void Pause() { Manager().isGamePaused(true); }
void Resume() { Manager().isGamePaused(false); }

// Scene references are expected to be set; one that is missing skips its own step rather than taking
// the process down.
void SetActive(const hh::Ref<hh::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SaveProgress() {
  if (PersistentDataManager::instance) PersistentDataManager::instance->SaveData();
}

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

void UIManager::OnStart() {
  // A reward reaches the live panel manager; once the gameplay scene has gone, nothing.
  if (GameManager::instance)
    GameManager::instance->AddRewardListener(*this, [this] {
      if (Instance.Get() == this) OnWatchedVideoSuccessfully();
    });
  OnObjectivePannelShow();
}

void UIManager::OnObjectivePannelShow() {
  if (SoundManager* sound = Singleton<SoundManager>::Instance(runtime())) {
    sound->Play();
    if (AudioClipsSource::Instance) sound->PlayBackgroundMusic(AudioClipsSource::Instance->GamePlayClip);
  }
  if (!ObjectivePannel) return;
  ObjectivePannel->SetActive(true);
  hh::Transform* card = ObjectivePannel->transform().GetChild(0);
  if (!card) return;
  // Typing starts only once the card has finished its pop. The callback captures nothing and looks
  // the instances up again, since they may have gone while the tween ran.
  hh::Tween::ScaleTo(&card->gameObject(), 1, kPanelSeconds).SetEase(hh::Ease::OutBounce).SetRealtime().OnComplete([] {
    ObjectiveHandler* typewriter = ObjectiveHandler::Instance.Get();
    if (!typewriter || !GamePlayHandler::instance) return;
    const std::string& objective = Handler().CurrentLevel().Objective;
    typewriter->WriteText(objective);
    if (typewriter->ObjDesText) typewriter->ObjDesText->text = objective;
  });
}

void UIManager::ObjectPannelOKBtnClick() {
  hh::Ref<hh::GameObject> panel = ObjectivePannel;
  hh::Tween::ScaleTo(panel.Get(), 0, kPanelSeconds).SetEase(hh::Ease::InBack).OnComplete([panel] {
    SetActive(panel, false);
  });
}

void UIManager::OnGamePausePannelShow() {
  Pause();
  Manager().PauseBigBanner(true);
  Manager().PauseBtnAd();
  hh::Tween::ScaleTo(Handler().PlayerControlsUI.Get(), 0, kControlsSeconds);
  SetActive(PausePannel, true);
  PlayButtonClick(runtime());
}

void UIManager::OnGameResume() {
  PlayButtonClick(runtime());
  Manager().PauseBigBanner(false);
  Resume();
  SetActive(PausePannel, false);
  // The shrink started at pause crawls on paused time; it must not outlast the grow back.
  hh::GameObject* controls = Handler().PlayerControlsUI.Get();
  hh::Tween::Kill(controls);
  hh::Tween::ScaleTo(controls, 1, kControlsSeconds);
}

void UIManager::OnMainMenuButtonClick() {
  hh::AudioEngine::Get().SetPaused(false);
  PlayButtonClick(runtime());
  Manager().ChangeScene("MainMenu");
  Manager().HomeBtnAd();
}

void UIManager::OnRestartLevel() {
  hh::AudioEngine::Get().SetPaused(false);
  Manager().ChangeScene("GamePlay");
  Resume();
  PlayButtonClick(runtime());
}

void UIManager::OnNextLevel() {
  PlayButtonClick(runtime());
  // The index goes up before the scene change and the report, so both run with the new level
  // already selected.
  Manager().LevelSelected += 1;
  Manager().ChangeScene("Loading2");
  if (AnalyticsManager::instance) AnalyticsManager::instance->ReportNextLevel();
}

void UIManager::Help() { StartSequence(MoveHelp()); }

// The button is switched off as the panel starts to slide in and comes back when the slide out has
// ended, about 10.5 s later (10 s of waiting plus a 0.5 s slide).
hh::Sequence UIManager::MoveHelp() {
  co_await hh::Wait(0.1);
  hh::Tween::LocalYTo(HelpPanel.Get(), kHelpShownY, kHelpSlideSeconds);
  if (Helpbtn) Helpbtn->interactable = false;
  co_await hh::Wait(10.0);
  hh::Ref<hh::Button> button = Helpbtn;
  hh::Tween::LocalYTo(HelpPanel.Get(), kHelpHiddenY, kHelpSlideSeconds).OnComplete([button] {
    if (button) button->interactable = true;
  });
}

void UIManager::OnPuzzlePanelShow() { SetActive(PuzzlePanel, true); }

void UIManager::TimesUp() { WatchVideoPanel(); }

void UIManager::WatchVideoPanel() {
  if (levelEnded_) return;
  hh::Log::Info("Rewarded [anel Active");
  SetActive(Handler().PlayerControlsUI, false);
  SetActive(WatchVideoPannel, true);
  Pause();
}

void UIManager::WatchVideoAd() { Manager().RewardedAd(); }

void UIManager::nothanks() {
  // Declining is an end of its own: with the latch taken here, a later OnLevelFailedPannelShow
  // returns at its first test.
  if (!EndLevel()) return;
  SetActive(WatchVideoPannel, false);
  SetActive(LevelFailedPannel, true);
  Resume();
}

void UIManager::OnWatchedVideoSuccessfully() {
  if (levelEnded_) return;  // declined meanwhile: the failed panel stays
  Resume();
  hh::Log::Info("Watch Video Successfully");
  // Expiry leaves the timer's clock set, and its OnUpdate starts no tick while clock is true, so
  // new seconds alone would not restart the countdown. The next tick takes 80 to 79 and shows
  // "01:19". The timer's check stays 1, so the next expiry loses the level instead of making
  // another offer.
  if (TimerScript* timer = TimerObject ? TimerObject->GetComponent<TimerScript>() : nullptr) {
    timer->timeLeft = kRewardSeconds;
    timer->clock = false;
  }
  SetActive(WatchVideoPannel, false);
  SetActive(Handler().PlayerControlsUI, true);
}

// Tests and sets the latch together; a caller that gets false must leave before it touches panels,
// progress or ads.
bool UIManager::EndLevel() {
  if (levelEnded_) return false;
  levelEnded_ = true;
  return true;
}

void UIManager::OnLevelCompletePannelShow() {
  if (!EndLevel()) return;
  SetActive(Handler().PlayerControlsUI, false);
  DestroyIfPresent(Handler().Player);
  DestroyIfPresent(Handler().Enemy);
  if (LevelCompletePannel) {
    hh::Transform* nextLevel = LevelCompletePannel->transform().GetChild(1);
    // Level index 7 has no level after it, so the next-level control is hidden before the panel
    // appears.
    if (Manager().LevelSelected == kLastLevel && nextLevel) nextLevel->gameObject().SetActive(false);
    LevelCompletePannel->SetActive(true);
  }
  Pause();
  Manager().LevelCompleteBigBanner(true);
  Manager().LevelCompleteAd();
  // The record is raised before SaveProgress runs, so the save comes after the new value is in
  // place.
  winLevel(Manager().LevelSelected);
  SaveProgress();
  ReportOutcome("complete");
}

void UIManager::winLevel(int l) {
  // LevelCompleted is written as one past the index won, so replaying an earlier level does not
  // lower it. With LevelCompleted at 3, winning index 1 changes nothing, while winning index 3
  // stores 4 in both the preferences and the shared record.
  if (l < Gdata->LevelCompleted) return;
  runtime().prefs().SetInt(kLevelReachedKey, l + 1);
  Gdata->LevelCompleted = l + 1;
}

void UIManager::OnLevelFailedPannelShow() {
  if (!EndLevel()) return;
  SetActive(Handler().PlayerControlsUI, false);
  SaveProgress();
  DestroyIfPresent(Handler().Player);
  DestroyIfPresent(Handler().Enemy);
  SetActive(LevelFailedPannel, true);
  Pause();
  Manager().LevelFailBigBanner(true);
  Manager().LevelFailAd();
  ReportOutcome("failed");
}
