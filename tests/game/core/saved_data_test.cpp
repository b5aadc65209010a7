/*
 * Tests how the GameData record travels between memory, the preference store and the disk, through
 * PersistentDataManager. A test usually puts text into the store and values into
 * GameData::Shared(), then calls Manager(), whose boot performs the load, and compares memory, log
 * and store. That order matters: whatever is set after the boot is not seen by its load. Damaged
 * records also leave a copy beside the preference file, which the fixture finds by its name and
 * removes between cases and at the end.
 */
#include "engine/platform/json_record.h"
#include "tests/game/core/game_fixture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

class SavedData : public GameTest {
 protected:
  void TearDown() override {
    // The copies are located through the current preference path, so they are removed before the
    // base fixture does its own teardown.
    RemoveCopies();
    GameTest::TearDown();
  }
  PersistentDataManager& Manager() {
    Boot();
    return *PersistentDataManager::instance;
  }
  static std::filesystem::path Dir() { return hh::testing::World().prefs().FilePath().parent_path(); }
  // The copies of damaged records beside the preference file, oldest name first.
  static std::vector<std::filesystem::path> Copies() {
    std::vector<std::filesystem::path> found;
    // With an error code the iterator of a directory that cannot be opened is simply empty instead
    // of throwing, so no directory means no copies.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Dir(), ec))
      if (entry.path().filename().string().starts_with("prefs.json.GameData.broken-")) found.push_back(entry.path());
    // Directory iteration has no fixed order; sorting gives the tests a stable one.
    std::sort(found.begin(), found.end());
    return found;
  }
  static void RemoveCopies() {
    // Copies() has finished its listing before the first removal, so the directory is not changed
    // while it is being walked.
    for (const auto& copy : Copies()) std::filesystem::remove(copy);
  }
  static std::string Read(const std::filesystem::path& file) {
    // Binary mode keeps every byte as stored, so the copy can be compared exactly with the damaged
    // text.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Parses what the store holds now, apart from GameData::Shared(), and fails the test if that
  // text is not a readable record.
  static GameData Stored() {
    GameData stored;
    EXPECT_TRUE(hh::FromJson(hh::testing::World().prefs().GetString("GameData"), stored));
    return stored;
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
  // A name that is not set is written as null; its key is not left out.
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
    // Set to true while the first case stores false and the others omit it: a load that copied
    // this field would turn it off.
    GameData::Shared().SetPlayerName = true;
    // A name left over from memory must not survive a readable record: a missing or null name
    // leaves none.
    GameData::Shared().PlayerName = "Before";
    hh::testing::World().prefs().SetString("GameData", c.stored);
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
    hh::testing::World().prefs().SetString("GameData", stored);
    hh::LogCapture log;
    PersistentDataManager& m = Manager();
    m.LoadData();  // a caller goes on after the failure
    EXPECT_EQ(GameData::Shared().LevelCompleted, 2);
    bool errored = false;
    for (auto& line : log.Lines()) errored |= line.level == hh::LogLevel::Error;
    EXPECT_TRUE(errored);
  }
}

// In a complete record a missing field falls back to its default, while a field that is present
// with the wrong type keeps the value in memory. So "Coins":"7" leaves the 3 coins, but a record
// without Coins reads 0. In text that is cut off, a name that was not read to its end, or not
// reached at all, stays "Before", since its absence proves nothing.
TEST_F(SavedData, ADamagedRecordIsReadFieldByFieldCopiedAsideAndSavedWithoutLosingALevel) {
  // The expected values after the load. The level count gets more effort than the other fields:
  // "7" reads as 7, 4.5 as 4, and 4294967296, which no 32-bit integer holds, as the highest level
  // count. Only a value with no number in it, such as true or "three", leaves the 2 in memory.
  struct Case {
    const char* stored;
    int level, coins;
    std::optional<std::string> name;
  };
  // In memory before the load: level 2, 3 coins, the name "Before".
  const Case cases[] = {
      {R"({"LevelCompleted":5,"Coins":"7","PlayerName":"Bo"})", 5, 3, "Bo"},
      {R"({"LevelCompleted":5,"Coins":1.5,"PlayerName":true})", 5, 3, "Before"},
      {R"({"LevelCompleted":5,"Coins":4294967296,"FirstTime":"yes"})", 5, 3, std::nullopt},
      {R"({"LevelCompleted":6,"Coins":2,"PlayerName":"B)", 6, 2, "Before"},  // cut off
      {R"({"Coins":9,"LevelCompleted":6,"FirstTime":tr)", 6, 9, "Before"},
      // A level count that is no 32-bit integer still counts the levels won.
      {R"({"LevelCompleted":"7","Coins":1})", 7, 1, std::nullopt},
      {R"({"LevelCompleted":4.5})", 4, 0, std::nullopt},
      {R"({"LevelCompleted":4294967296})", GameData::kLevels, 0, std::nullopt},
      // Nothing to read: the progress in memory stays.
      {R"({"LevelCompleted":true,"Coins":1})", 2, 1, std::nullopt},
      {R"({"LevelCompleted":"three"})", 2, 0, std::nullopt},
      {"not json", 2, 3, "Before"},
      {"[1,2]", 2, 3, "Before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Clean();
    // The check below expects exactly one copy, so copies from the case before must be gone first.
    RemoveCopies();
    // Memory is filled before Manager() boots, because the boot's load is the one that decides
    // which of these values stay.
    GameData::Shared().LevelCompleted = 2;
    GameData::Shared().Coins = 3;
    GameData::Shared().PlayerName = "Before";
    hh::testing::World().prefs().SetString("GameData", c.stored, /*flush=*/true);
    hh::LogCapture log;
    PersistentDataManager& m = Manager();
    EXPECT_TRUE(log.ContainsSubstring("Stored GameData could not be read whole"));
    EXPECT_EQ(GameData::Shared().LevelCompleted, c.level);
    EXPECT_EQ(GameData::Shared().Coins, c.coins);
    EXPECT_EQ(GameData::Shared().PlayerName, c.name);
    // The damaged text is kept once, however often the menu reloads it.
    m.LoadData();
    m.LoadData();
    std::vector<std::filesystem::path> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Read(copies[0]), c.stored);
    EXPECT_TRUE(log.ContainsSubstring("kept as " + copies[0].string()));
    // The next save writes what was read, never a level below it.
    m.SaveData();
    // The save replaces the damaged record in the store with the values just read, and the copy
    // set aside still holds the original text afterwards.
    EXPECT_EQ(Stored().LevelCompleted, c.level);
    EXPECT_EQ(Stored().Coins, c.coins);
    EXPECT_EQ(Read(copies[0]), c.stored);
  }
}

TEST_F(SavedData, ALevelCountOutsideTheLevelsIsReadIntoThemAndSavedSo) {
  // Each pair is the stored count and the count expected after the load. Counts below 0 become 0
  // and counts above kLevels become kLevels; the last two pairs sit on the limits and pass
  // unchanged.
  const std::pair<int64_t, int> cases[] = {{-1, 0}, {INT32_MIN, 0}, {GameData::kLevels + 1, GameData::kLevels},
                                           {INT32_MAX, GameData::kLevels}, {0, 0}, {GameData::kLevels, GameData::kLevels}};
  for (auto [stored, read] : cases) {
    SCOPED_TRACE(stored);
    Clean();
    // A count of 3 in memory tells a stored value brought into range from a load that left memory
    // alone: a stored -1 must give 0, not 3.
    GameData::Shared().LevelCompleted = 3;
    hh::testing::World().prefs().SetString("GameData", R"({"LevelCompleted":)" + std::to_string(stored) + "}");
    hh::LogCapture log;
    PersistentDataManager& m = Manager();
    EXPECT_EQ(GameData::Shared().LevelCompleted, read);
    // The message appears exactly when the count had to be changed, so valid limits stay quiet.
    EXPECT_EQ(log.ContainsSubstring("is not a level count"), stored != read);
    m.SaveData();
    EXPECT_EQ(Stored().LevelCompleted, read);
  }
}

TEST_F(SavedData, ASaveBeforeTheFirstLoadLoadsFirst) {
  hh::testing::World().prefs().SetString("GameData", R"({"LevelCompleted":5,"Coins":4})", /*flush=*/true);
  // The component is added but no frame has run, so nothing has been loaded yet. Writing memory
  // out at this point would replace the stored level 5, which is why SaveData has to load first.
  auto* m = rt.CreateObject("Early")->AddComponent<PersistentDataManager>();
  m->SaveData();  // a quit before the first frame
  EXPECT_EQ(Stored().LevelCompleted, 5);
  EXPECT_EQ(Stored().Coins, 4);
}

TEST_F(SavedData, ARefusedSaveIsNotReportedAsSaved) {
  PersistentDataManager& m = Manager();
  GameData::Shared().LevelCompleted = 4;
  // A directory where the temporary file goes makes the write fail, even for root.
  std::filesystem::path blocker = Dir() / "prefs.json.tmp";
  std::filesystem::create_directory(blocker);
  hh::LogCapture log;
  m.SaveData();
  // Removed before the second save so that one can succeed, and so the directory does not stay
  // behind for later tests.
  std::filesystem::remove(blocker);
  EXPECT_TRUE(log.ContainsSubstring("Preference store not saved"));
  EXPECT_FALSE(log.ContainsSubstring("GameData Saved In Savebox"));
  EXPECT_TRUE(log.ContainsSubstring("GameData not saved"));
  // The next save lands and says so.
  m.SaveData();
  EXPECT_TRUE(log.ContainsSubstring("GameData Saved In Savebox: "));
  EXPECT_EQ(Stored().LevelCompleted, 4);
}

// The same text must turn up in the store and in the log line, and the record must have reached
// the file without a separate flush by the caller.
TEST_F(SavedData, SaveWritesThroughAndLogsTheStoredText) {
  PersistentDataManager& m = Manager();
  GameData::Shared().LevelCompleted = 5;
  hh::LogCapture log;
  m.SaveData();
  std::string stored = hh::testing::World().prefs().GetString("GameData");
  EXPECT_EQ(stored, hh::ToJson(GameData::Shared()));
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "GameData Saved In Savebox: " + stored));
  // On disk already, not only in memory.
  std::ifstream file(hh::testing::World().prefs().FilePath());
  std::stringstream disk;
  disk << file.rdbuf();
  // Only the bare key name is searched for, which does not depend on how the file quotes the
  // record inside its own text.
  EXPECT_NE(disk.str().find("LevelCompleted"), std::string::npos);
}

TEST_F(SavedData, SavesWhenTheApplicationQuits) {
  Manager();
  GameData::Shared().LevelCompleted = 6;
  // No save is called here. The request and one step carry out the quit, so matching text in the
  // store shows that quitting itself saved the record.
  rt.RequestQuit();
  rt.Step();
  EXPECT_EQ(hh::testing::World().prefs().GetString("GameData"), hh::ToJson(GameData::Shared()));
}

}  // namespace
