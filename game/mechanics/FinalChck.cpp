/*
 * Turns the player's entry into the finish trigger into an ending chosen by LevelSelected. Index 1
 * completes at once; indices 2 to 7 first need an itemsCount of at least 1, then show the complete
 * panel, open a finishing stage or play a cinematic after which Wait shows the panel. Progress is
 * shared through GamePlayHandler, where lvl8check, raised here, later tells EnemyScript that a
 * catch wins.
 */
#include "game/mechanics/FinalChck.h"

#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/TimerScript.h"
#include "game/gameplay/UIManager.h"

#include <string>

namespace {

constexpr double kCinematicSeconds = 11.1;  // real time, the last level's closing cinematic

}  // namespace

void FinalChck::OnStart() {
  if (GameManager::instance->LevelSelected == 3) lvl3Partical->SetActive(true);
}

void FinalChck::OnTriggerEnter(hh::Collider& other) {
  GamePlayHandler& level = *GamePlayHandler::instance;
  const int index = GameManager::instance->LevelSelected;
  // Level 1 counts any arrival as the item task, before the tag test.
  if (index == 1) level.itemCheck = true;
  if (!other.gameObject().CompareTag("Player")) return;
  if (level.itemCheck && index == 1) {
    UIManager::Instance->OnLevelCompletePannelShow();
    return;
  }
  // Too early an arrival changes nothing here, so the player can leave, raise itemsCount and enter
  // the volume again.
  if (level.itemsCount < 1) return;
  switch (index) {
    case 2:
      // The end camera's position in EndCam is the level index minus 2: index 2 uses 0, index 3
      // uses 1 and index 4 uses 2.
      StartFinishingStage(*GasCaanActive, 0);
      EndCamPositionSet();
      break;
    case 3:
      StartFinishingStage(*WrenchActive, 1);
      EndCamPositionSet();
      break;
    case 4:
      // The player stays in play: a catch from here on wins the level.
      level.lvl8check = true;
      StartFinishingStage(*AirPumpActive, 2);
      break;
    case 5:
      if (level.itemCheck) UIManager::Instance->OnLevelCompletePannelShow();
      break;
    case 6:
      UIManager::Instance->OnLevelCompletePannelShow();
      break;
    case 7:
      lvl9Cam->SetActive(true);
      level.PlayerControlsUI->SetActive(false);
      TimerScript::instance->LevelCompleteOrFailed = true;
      level.Player->SetActive(false);
      lvl9TimeLine->SetActive(true);
      StartSequence(Wait());
      break;
    default:
      break;
  }
}

void FinalChck::StartFinishingStage(hh::GameObject& finishedObject, size_t endCam) {
  LvlFineshPanel->SetActive(true);
  GamePlayHandler::instance->PlayerControlsUI->SetActive(false);
  TimerScript::instance->LevelCompleteOrFailed = true;
  finishedObject.SetActive(true);
  // A short list or an empty entry is only logged: by now the panel is up and the controls are
  // off, and the stage goes on without its end camera.
  if (endCam < EndCam.size() && EndCam[endCam]) EndCam[endCam]->SetActive(true);
  else hh::Log::Error("FinalChck on '" + gameObject().Name() + "' has no end camera " + std::to_string(endCam));
}

void FinalChck::EndCamPositionSet() {
  GamePlayHandler::instance->Player->SetActive(false);
  GamePlayHandler::instance->PlayerControlsUI->SetActive(false);
}

hh::Sequence FinalChck::Wait() {
  co_await hh::WaitRealtime(kCinematicSeconds);
  UIManager::Instance->OnLevelCompletePannelShow();
}
