#include "game/core/PersistentDataManager.h"

#include "engine/platform/json_record.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/registry.h"
#include "game/core/GameData.h"

#include <string>

namespace {

// Text that holds no record at all: nothing stored yet.
bool HoldsNoRecord(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  return first == std::string::npos || text.compare(first, std::string::npos, "null") == 0;
}

}  // namespace

PersistentDataManager::PersistentDataManager() : gameData(&GameData::Shared()) {}

void PersistentDataManager::GetInstance() {
  if (instance) {
    hh::Destroy(&gameObject());
    return;
  }
  instance = this;
  hh::World().KeepAcrossScenes(&gameObject());
}

void PersistentDataManager::LoadData() {
  std::string text = hh::Prefs::Get().GetString(kKey, "");
  if (HoldsNoRecord(text)) {
    hh::Log::Info("Game is played first time. No GameData found.");
    return;
  }
  GameData loaded;
  if (hh::JsonStatus status = hh::FromJson(text, loaded); !status) {
    // A damaged record must not stop the menu that asked for it: keep what is in memory.
    hh::Log::Error("Stored GameData could not be read (" + status.error + "); keeping the current progress");
    return;
  }
  hh::Log::Info("GameData Loaded From Savebox");
  gameData->LevelCompleted = loaded.LevelCompleted;
  gameData->Coins = loaded.Coins;
  gameData->TotalScores = loaded.TotalScores;
  gameData->PlayerName = loaded.PlayerName;
  gameData->FirstTime = loaded.FirstTime;
  gameData->FirstTimePlayingGamePlay = loaded.FirstTimePlayingGamePlay;
}

void PersistentDataManager::SaveData() {
  hh::Prefs& prefs = hh::Prefs::Get();
  // Written through at once, so progress survives the app being killed.
  prefs.SetString(kKey, hh::ToJson(*gameData), /*flush=*/true);
  hh::Log::Info("GameData Saved In Savebox: " + prefs.GetString(kKey, ""));
}

HH_COMPONENT(PersistentDataManager)
HH_OPERATION(PersistentDataManager, LoadData)
HH_OPERATION(PersistentDataManager, SaveData)
