#include "game/frontend/LevelHandler.h"

#include "engine/core/runtime.h"
#include "engine/platform/prefs.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/frontend/FrontEndSounds.h"

void LevelHandler::OnStart() {
  GameData& data = Gdata ? *Gdata : GameData::Shared();
  runtime().prefs().SetInt(kLevelReachedKey, data.LevelCompleted, /*flush=*/true);
  const int n = data.LevelCompleted;
  // Levels above n stay as the scene sets them: locked, extra button hidden.
  for (int i = 0; i < static_cast<int>(levelButtons.size()) && i <= n; ++i) {
    if (levelButtons[i]) levelButtons[i]->SetInteractable(true);
    // A shorter extra-button list is a scene fault (check-scenes reports it); skip, do not crash.
    if (i < static_cast<int>(PlayButton.size()) && PlayButton[i]) PlayButton[i]->gameObject().SetActive(true);
  }
  if (GameManager::instance) GameManager::instance->LevelSelectionStart();
}

void LevelHandler::ChangeLevel(int levelIndex) {
  frontend::PlayGenericClick(runtime());
  GameManager* manager = GameManager::instance.Get();
  if (!manager) return;
  manager->LevelSelected = levelIndex;
  manager->ChangeScene("Loading2");
  manager->LevelBtnAd();
}

void LevelHandler::BackBtn() {
  frontend::PlayGenericClick(runtime());
  if (GameManager::instance) GameManager::instance->ChangeScene("MainMenu");
}

void LevelHandler::LockBtn() { frontend::PlayGenericClick(runtime()); }
