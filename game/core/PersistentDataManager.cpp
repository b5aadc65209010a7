#include "game/core/PersistentDataManager.h"

#include "engine/core/runtime.h"
#include "engine/platform/json_record.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/core/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Text that holds no record at all: nothing stored yet.
bool HoldsNoRecord(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  return first == std::string::npos || text.compare(first, std::string::npos, "null") == 0;
}

int32_t ClampLevel(double level) {
  return static_cast<int32_t>(std::clamp(std::floor(level), 0.0, static_cast<double>(GameData::kLevels)));
}

// A LevelCompleted that is no 32-bit integer but still names a count (1.5, 4294967296, "7") is read
// as that count, so a damaged record does not lose the levels won.
std::optional<int32_t> LevelNamedBy(const nlohmann::ordered_json& value) {
  if (value.is_number()) return ClampLevel(value.get<double>());
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  char* end = nullptr;
  double level = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(level)) return std::nullopt;
  return ClampLevel(level);
}

// Reads an unreadable LevelCompleted that still names a count into `loaded`.
void RecoverLevel(hh::JsonFields& read, GameData& loaded) {
  auto unread = std::find(read.unread.begin(), read.unread.end(), "LevelCompleted");
  auto stored = read.object.find("LevelCompleted");
  if (unread == read.unread.end() || stored == read.object.end()) return;
  if (std::optional<int32_t> level = LevelNamedBy(*stored)) {
    loaded.LevelCompleted = *level;
    read.unread.erase(unread);
  }
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

PersistentDataManager::PersistentDataManager() : gameData(&GameData::Shared()) {}

void PersistentDataManager::GetInstance() {
  if (instance) {
    hh::Destroy(&gameObject());
    return;
  }
  instance = this;
  runtime().KeepAcrossScenes(&gameObject());
}

void PersistentDataManager::LoadData() {
  loaded_ = true;
  hh::Prefs& prefs = runtime().prefs();
  // Whatever type the key holds: a record stored as an object still reads.
  std::string text = prefs.StoredText(kKey).value_or("");
  if (HoldsNoRecord(text)) {
    hh::Log::Info("Game is played first time. No GameData found.");
    return;
  }
  GameData loaded;
  hh::JsonFields read = hh::ReadFields(text, *gameData, loaded);
  if (read.Whole()) {
    hh::Log::Info("GameData Loaded From Savebox");
  } else {
    RecoverLevel(read, loaded);
    // A damaged record must not stop the menu that asked for it, nor vanish at the next save.
    const bool again = copiedAside_ == text;  // a reload before the next save: said once as an error
    std::string copy = "copied aside before";
    if (!again) {
      std::filesystem::path path = prefs.KeepCopy(kKey);
      if (!path.empty()) copiedAside_ = text;
      copy = path.empty() ? "not copied" : "kept as " + path.string();
    }
    std::string kept = read.unread.empty() ? "" : "; keeping the current progress for " + Joined(read.unread);
    std::string line = "Stored GameData could not be read whole (" + Joined(read.faults) + "); " + copy +
                       "; the readable fields are loaded" + kept;
    again ? hh::Log::Warning(line) : hh::Log::Error(line);
  }
  if (loaded.LevelCompleted < 0 || loaded.LevelCompleted > GameData::kLevels) {
    int32_t level = std::clamp(loaded.LevelCompleted, 0, GameData::kLevels);
    hh::Log::Warning("Stored LevelCompleted " + std::to_string(loaded.LevelCompleted) + " is not a level count (0 to " +
                     std::to_string(GameData::kLevels) + "); read as " + std::to_string(level));
    loaded.LevelCompleted = level;
  }
  gameData->LevelCompleted = loaded.LevelCompleted;
  gameData->Coins = loaded.Coins;
  gameData->TotalScores = loaded.TotalScores;
  gameData->PlayerName = loaded.PlayerName;
  gameData->FirstTime = loaded.FirstTime;
  gameData->FirstTimePlayingGamePlay = loaded.FirstTimePlayingGamePlay;
}

void PersistentDataManager::SaveData() {
  // A quit before the first frame would otherwise write the shipped record over the stored one.
  if (!loaded_) LoadData();
  hh::Prefs& prefs = runtime().prefs();
  // Written through at once, so progress survives the app being killed.
  if (!prefs.SetString(kKey, hh::ToJson(*gameData), /*flush=*/true)) {
    hh::Log::Warning("GameData not saved in Savebox; the progress stays in memory and the next save tries again");
    return;
  }
  hh::Log::Info("GameData Saved In Savebox: " + prefs.GetString(kKey, ""));
}
