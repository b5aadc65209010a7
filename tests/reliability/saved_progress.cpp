/*
 * Turns a stored preference file back into a record number or a stated fault, and picks numbers
 * out of the saver's output lines. A read goes from the raw JSON to the store's loader to the
 * record itself, and a number is given only when no stage found a fault.
 */
#include "tests/reliability/saved_progress.h"

#include "engine/platform/json_record.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/core/GameData.h"
#include "game/core/PersistentDataManager.h"
#include "tests/reliability/progress_record.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace reliability {

SavedProgress ReadSavedProgress(const std::filesystem::path& dir) {
  SavedProgress saved;
  std::filesystem::path file = dir / hh::Prefs::kFileName;
  saved.exists = std::filesystem::exists(file);
  if (!saved.exists) return saved;
  // A file that the store would refuse is a fault even before the record is looked at.
  nlohmann::json root = nlohmann::json::parse(ReadBytes(file), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    saved.fault = "prefs.json is not a JSON object";
    return saved;
  }
  // Has to exist before the Prefs below, so that errors logged during its load end up in the
  // fault.
  hh::LogCapture log;
  std::string text = hh::Prefs(dir).GetString(PersistentDataManager::kKey, "");
  for (const auto& line : log.Lines())
    if (line.level == hh::LogLevel::Error) saved.fault += line.text + "; ";
  GameData data;
  if (hh::JsonStatus status = hh::FromJson(text, data); !status) {
    saved.fault += "GameData unreadable: " + status.error;
    return saved;
  }
  if (!saved.fault.empty()) return saved;
  // Coins alone pick the number, by integer division, then the whole record is compared: Coins 37
  // gives 12, whose record holds 36, so it is refused.
  if (IsRecord(data, NumberOf(data))) {
    saved.record = NumberOf(data);
  } else {
    saved.fault = "GameData is no whole record (Coins " + std::to_string(data.Coins) + ")";
  }
  return saved;
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<int> NumberAfter(const std::string& line, const std::string& word) {
  if (!line.starts_with(word + " ")) return std::nullopt;
  try {
    // Text without a leading number, or one too large for int, throws and becomes nullopt.
    return std::stoi(line.substr(word.size() + 1));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace reliability
