// The preference file as the store loads it at start, then the progress record stored in it as the
// data manager reads it. A file the store takes must keep its values, those of other types too; one
// it refuses is set aside whole and the store starts empty. The forgiving record reader agrees with
// the strict one wherever the strict one reads.
#include "engine/platform/json_record.h"
#include "engine/platform/prefs.h"
#include "game/core/GameData.h"
#include "tests/fuzz/fuzz_targets.h"

#include <filesystem>
#include <fstream>

namespace fuzz {

int Prefs(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  fs::path dir = ScratchDir();
  fs::path file = dir / hh::Prefs::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    hh::Prefs prefs(dir);
    bool setAside = !fs::exists(file);
    Require(!setAside || !prefs.HasKey("GameData"), "a refused file left values behind");
    std::string record = prefs.StoredText("GameData").value_or("");
    GameData progress;
    GameData salvaged = GameData::Shipped();
    hh::JsonFields fields = hh::ReadFields(record, salvaged, salvaged);
    if (hh::FromJson(record, progress)) {
      Require(fields.Whole() && hh::ToJson(salvaged) == hh::ToJson(progress), "the forgiving reader disagrees");
      // What was read must write back and read again to the same record.
      GameData again;
      Require(static_cast<bool>(hh::FromJson(hh::ToJson(progress), again)), "a read record does not read back");
      Require(again.LevelCompleted == progress.LevelCompleted && again.PlayerName == progress.PlayerName,
              "a record changed on its way back");
    }
    prefs.GetInt("LevelReached", 0);
    if (!setAside && prefs.HasKey("GameData")) {
      prefs.SetInt("LevelReached", 1);
      if (prefs.Flush()) Require(hh::Prefs(dir).HasKey("GameData"), "a value was not written back");
    }
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);
  return 0;
}

}  // namespace fuzz
