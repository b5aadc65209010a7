#include "engine/platform/json_record.h"
#include "tests/game/core/game_fixture.h"

#include <fstream>
#include <sstream>

namespace {

class SavedData : public GameTest {
 protected:
  PersistentDataManager& Manager() {
    Boot();
    return *PersistentDataManager::instance;
  }
};

TEST_F(SavedData, StoredTextHasTheFieldsAsKeysInDeclarationOrder) {
  GameData d;
  d.LevelCompleted = 3;
  d.Coins = 7;
  d.PlayerName = "Ana";
  d.FirstTime = true;
  EXPECT_EQ(hh::ToJson(d),
            R"({"LevelCompleted":3,"Coins":7,"TotalScores":0,"PlayerName":"Ana","SetPlayerName":false,)"
            R"("FirstTime":true,"FirstTimePlayingGamePlay":false})");
  d.PlayerName.reset();
  EXPECT_NE(hh::ToJson(d).find(R"("PlayerName":null)"), std::string::npos);
}

TEST_F(SavedData, FirstRunLogsAndKeepsTheShippedRecord) {
  hh::LogCapture log;
  Manager();
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Game is played first time. No GameData found."));
  EXPECT_EQ(hh::ToJson(GameData::Shared()), hh::ToJson(GameData::Shipped()));
}

TEST_F(SavedData, LoadCopiesKnownFieldsAndKeepsSetPlayerName) {
  struct Case {
    const char* stored;
    int level, coins;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {R"({"LevelCompleted":4,"Coins":9,"TotalScores":2,"PlayerName":"Bo","SetPlayerName":false})", 4, 9, "Bo"},
      {R"({"LevelCompleted":2})", 2, 0, std::nullopt},                      // missing Coins reads 0
      {R"({"LevelCompleted":1,"Coins":5,"Extra":true,"PlayerName":null})", 1, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Clean();
    GameData::Shared().SetPlayerName = true;
    GameData::Shared().PlayerName = "Before";
    hh::Prefs::Get().SetString("GameData", c.stored);
    hh::LogCapture log;
    Manager();
    EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "GameData Loaded From Savebox"));
    EXPECT_EQ(GameData::Shared().LevelCompleted, c.level);
    EXPECT_EQ(GameData::Shared().Coins, c.coins);
    EXPECT_EQ(GameData::Shared().PlayerName, c.name);
    EXPECT_TRUE(GameData::Shared().SetPlayerName);
  }
}

TEST_F(SavedData, TextThatIsNotARecordLogsAnErrorAndChangesNothing) {
  for (const char* stored : {"not json", R"({"LevelCompleted":"three"})", "[1,2]"}) {
    SCOPED_TRACE(stored);
    Clean();
    GameData::Shared().LevelCompleted = 2;
    hh::Prefs::Get().SetString("GameData", stored);
    hh::LogCapture log;
    PersistentDataManager& m = Manager();
    m.LoadData();  // a caller goes on after the failure
    EXPECT_EQ(GameData::Shared().LevelCompleted, 2);
    bool errored = false;
    for (auto& line : log.Lines()) errored |= line.level == hh::LogLevel::Error;
    EXPECT_TRUE(errored);
  }
}

TEST_F(SavedData, SaveWritesThroughAndLogsTheStoredText) {
  PersistentDataManager& m = Manager();
  GameData::Shared().LevelCompleted = 5;
  hh::LogCapture log;
  m.SaveData();
  std::string stored = hh::Prefs::Get().GetString("GameData");
  EXPECT_EQ(stored, hh::ToJson(GameData::Shared()));
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "GameData Saved In Savebox: " + stored));
  // On disk already, not only in memory.
  std::ifstream file(hh::Prefs::Get().FilePath());
  std::stringstream disk;
  disk << file.rdbuf();
  EXPECT_NE(disk.str().find("LevelCompleted"), std::string::npos);
}

TEST_F(SavedData, SavesWhenTheApplicationQuits) {
  Manager();
  GameData::Shared().LevelCompleted = 6;
  rt.RequestQuit();
  rt.Step();
  EXPECT_EQ(hh::Prefs::Get().GetString("GameData"), hh::ToJson(GameData::Shared()));
}

}  // namespace
