/*
 * Exercises a preference store that keeps strings and integers by key in a prefs.json file. Values
 * sit in memory until a flushing set, Flush or the store's destruction writes them, so many cases
 * write through one store and open another on the same scratch folder to see what reached the
 * disk. Others spoil the file or block the write first, then look at the log, the set-aside files
 * and the values still in memory. The last case reaches the store through the engine's world and
 * checks that it follows the data directory and reports its writes as events.
 */
#include "engine/platform/prefs.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace {

using hh::LogCapture;
using hh::LogLevel;
using hh::Prefs;

std::string ReadFile(const std::filesystem::path& file) {
  std::string text, error;
  // ASSERT_TRUE returns without a value, so it cannot stand in a function that returns a string.
  // EXPECT_TRUE records the failure and the caller goes on with whatever text there is.
  EXPECT_TRUE(hh::ReadWholeFile(file, text, error)) << error;
  return text;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::string error;
  // A failed ASSERT_TRUE leaves only this helper; the test that called it carries on.
  ASSERT_TRUE(hh::WriteFileAtomic(file, text, error)) << error;
}

// Finds whole files the store moved out of its way. Copies made by KeepCopy carry the key before
// ".broken-", as in prefs.json.GameData.broken-, so the prefix leaves them out.
std::vector<std::filesystem::path> SetAsideFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.json.broken-")) found.push_back(entry.path());
  return found;
}

bool AnyError(const LogCapture& log) {
  for (const auto& line : log.Lines())
    if (line.level == LogLevel::Error) return true;
  return false;
}

TEST(Prefs, ValuesSurviveIntoASecondInstanceOnTheSameDirectory) {
  TempDir dir;
  {
    Prefs first(dir.Path());
    first.SetString("playerName", "Ana \"the\" Quiet");
    first.SetInt("LevelReached", 3);
    // The lowest int, written as a subtraction because 2147483648 does not fit an int, so negating
    // it would not give an int expression.
    first.SetInt("negative", -2147483647 - 1);
    first.SetString("gone", "x");
    first.DeleteKey("gone");
    ASSERT_TRUE(first.Flush());
  }
  Prefs second(dir.Path());
  EXPECT_EQ(second.GetString("playerName"), "Ana \"the\" Quiet");
  EXPECT_EQ(second.GetInt("LevelReached"), 3);
  EXPECT_EQ(second.GetInt("negative"), -2147483647 - 1);
  EXPECT_FALSE(second.HasKey("gone"));
  EXPECT_EQ(second.GetString("missing", "def"), "def");
  EXPECT_EQ(second.GetInt("missing", 7), 7);
}

TEST(Prefs, StringsAndIntegersStayDistinctTypes) {
  TempDir dir;
  Prefs prefs(dir.Path());
  prefs.SetString("s", "5");
  prefs.SetInt("i", 5);
  // No conversion either way: the string "5" asked for as an integer gives the caller's default,
  // not 5.
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_EQ(prefs.GetString("i", "def"), "def");
  ASSERT_TRUE(prefs.Flush());
  // The exact layout is pinned: keys sorted ("i" before "s", though "s" was set first), tab
  // indents, a newline at the end, and only the string in quotes.
  EXPECT_EQ(ReadFile(prefs.FilePath()), "{\n\t\"i\": 5,\n\t\"s\": \"5\"\n}\n");
}

TEST(Prefs, WriteThroughWritesTheFileAtOnceAndPlainWritesWait) {
  TempDir dir;
  Prefs prefs(dir.Path());
  prefs.SetInt("a", 1);
  EXPECT_FALSE(std::filesystem::exists(prefs.FilePath()));
  EXPECT_TRUE(prefs.SetInt("b", 2, /*flush=*/true));
  // The flush asked for with "b" must carry the waiting "a" too. The first store is still alive
  // here, so the value can only have come from the file.
  EXPECT_EQ(Prefs(dir.Path()).GetInt("a"), 1);
}

TEST(Prefs, DestructionWritesPendingChanges) {
  TempDir dir;
  // The temporary store dies at the end of this statement, so its destructor has written the file
  // before the next line opens it.
  Prefs(dir.Path()).SetString("k", "v");
  EXPECT_EQ(Prefs(dir.Path()).GetString("k"), "v");
}

TEST(Prefs, DeleteAllEmptiesTheFile) {
  TempDir dir;
  {
    Prefs prefs(dir.Path());
    prefs.SetInt("a", 1, true);
    // Not flushed on purpose: the file still holds "a" until the end of the scope destroys the
    // store, and that write has to drop the key.
    prefs.DeleteAll();
  }
  EXPECT_FALSE(Prefs(dir.Path()).HasKey("a"));
}

TEST(Prefs, FailedWriteKeepsTheOldFileWholeAndTheValuesInMemory) {
  TempDir dir;
  Prefs prefs(dir.Path());
  prefs.SetInt("LevelReached", 1, true);
  std::string before = ReadFile(prefs.FilePath());
  // A directory where the temporary file goes makes the write fail, even for root.
  std::filesystem::create_directory(dir.Path() / "prefs.json.tmp");

  LogCapture log;
  EXPECT_FALSE(prefs.SetInt("LevelReached", 2, true));
  EXPECT_TRUE(log.ContainsSubstring("Preference store not saved"));
  EXPECT_TRUE(AnyError(log));
  EXPECT_EQ(ReadFile(prefs.FilePath()), before);
  // Memory is now ahead of the disk, 2 against 1. The failed write must leave the change pending,
  // or the Flush below could report success with the old value still in the file.
  EXPECT_EQ(prefs.GetInt("LevelReached"), 2);

  std::filesystem::remove(dir.Path() / "prefs.json.tmp");
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(Prefs(dir.Path()).GetInt("LevelReached"), 2);
}

TEST(Prefs, UnusableFileIsSetAsideAndTheStoreStartsEmpty) {
  // The last text has a pad as long as the limit itself, so the key names and quotes around it
  // push the file over. The first and third break off in the middle of a string.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"garbage", "{\"GameData\": \"{\\\"Level"},
      {"not an object", "[1, 2]"},
      {"cut off", "{\"LevelReached\": 3, \"Music\": \"Tr"},
      {"empty", ""},
      {"over the size limit", "{\"LevelReached\": 3, \"pad\": \"" + std::string(Prefs::kMaxFileBytes, 'x') + "\"}"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteFile(dir.Path() / "prefs.json", text);
    // The capture has to start before the store is built, because the constructor does the loading
    // and logs what it finds.
    LogCapture log;
    Prefs prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("LevelReached"));
    EXPECT_FALSE(prefs.HasKey("GameData"));
    EXPECT_TRUE(AnyError(log));
    EXPECT_TRUE(log.ContainsSubstring("prefs.json"));
    auto aside = SetAsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.json"));
  }
}

TEST(Prefs, AFileOverTheSizeLimitIsSetAsideUnreadAndSaidSo) {
  TempDir dir;
  WriteFile(dir.Path() / "prefs.json", "{\"LevelReached\": 3, \"pad\": \"" + std::string(Prefs::kMaxFileBytes, 'x') + "\"}");
  LogCapture log;
  Prefs prefs(dir.Path());
  EXPECT_TRUE(log.ContainsSubstring("holds more than " + std::to_string(Prefs::kMaxFileBytes) + " bytes"));
  EXPECT_TRUE(log.ContainsSubstring("kept as"));
  EXPECT_EQ(SetAsideFiles(dir.Path()).size(), 1u);
}

TEST(Prefs, AStoreThatWouldOutgrowTheSizeLimitIsNotWrittenAndTheOldFileStays) {
  TempDir dir;
  Prefs prefs(dir.Path());
  ASSERT_TRUE(prefs.SetInt("LevelReached", 3, true));
  std::string before = ReadFile(prefs.FilePath());
  LogCapture log;
  // The value alone is as long as the limit, so with its key and quotes the file would pass it.
  // Deleting the key brings the store back under the limit and the next Flush succeeds.
  EXPECT_FALSE(prefs.SetString("pad", std::string(Prefs::kMaxFileBytes, 'x'), true));
  EXPECT_TRUE(log.ContainsSubstring("Preference store not saved"));
  EXPECT_EQ(ReadFile(prefs.FilePath()), before);
  prefs.DeleteKey("pad");
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(Prefs(dir.Path()).GetInt("LevelReached"), 3);
}

TEST(Prefs, AValueOfAnotherTypeIsOneBadKeyReadAsTheDefaultAndKeptAsItWas) {
  // Both large numbers lie just outside a 32-bit int. Cut down to 32 bits, 4294967296 would read
  // as 0 and -2147483649 as 2147483647, so getting the default 7 shows they are refused and not
  // wrapped.
  for (const char* value : {"0.5", "true", "null", "4294967296", "-2147483649", "[1, 2]", "{\"a\": {\"b\": 1}}"}) {
    SCOPED_TRACE(value);
    TempDir dir;
    WriteFile(dir.Path() / "prefs.json",
              std::string("{\"GameData\": \"{}\", \"LevelReached\": 3, \"music_volume\": ") + value + "}");
    LogCapture log;
    {
      Prefs prefs(dir.Path());
      EXPECT_TRUE(SetAsideFiles(dir.Path()).empty());
      // One odd value is worth a log line but not an error, and the file stays in place because
      // its other keys are still good.
      EXPECT_FALSE(AnyError(log));
      EXPECT_TRUE(log.ContainsSubstring("\"music_volume\""));
      EXPECT_EQ(prefs.GetInt("LevelReached"), 3);
      EXPECT_EQ(prefs.GetString("GameData"), "{}");
      EXPECT_TRUE(prefs.HasKey("music_volume"));
      EXPECT_EQ(prefs.GetInt("music_volume", 7), 7);
      EXPECT_EQ(prefs.GetString("music_volume", "d"), "d");
      ASSERT_TRUE(prefs.SetInt("LevelReached", 4, true));
    }
    // Compared as parsed JSON, so the layout the store writes does not matter, only that the
    // foreign value came through a save unchanged.
    nlohmann::json written = nlohmann::json::parse(ReadFile(dir.Path() / "prefs.json"));
    EXPECT_EQ(written["music_volume"], nlohmann::json::parse(value));
    EXPECT_EQ(written["LevelReached"], 4);
    // Set or deleted, the key is the store's own again.
    {
      Prefs prefs(dir.Path());
      prefs.SetInt("music_volume", 1);
    }
    EXPECT_EQ(Prefs(dir.Path()).GetInt("music_volume"), 1);
  }
}

TEST(Prefs, ManyValuesOfOtherTypesAreNamedInAFewLines) {
  TempDir dir;
  std::string text = "{\"LevelReached\": 2";
  for (int i = 0; i < 10; ++i) text += ", \"v" + std::to_string(i) + "\": 0.5";
  WriteFile(dir.Path() / "prefs.json", text + "}");
  LogCapture log;
  Prefs prefs(dir.Path());
  // Ten odd values give four lines: three are named, and the fourth sums up the other seven.
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(log.ContainsSubstring("7 more preferences"));
  EXPECT_EQ(prefs.GetInt("LevelReached"), 2);
  EXPECT_TRUE(prefs.HasKey("v9"));
}

TEST(Prefs, KeepCopyWritesTheStoredTextBesideTheFileAndKeepsTheKey) {
  TempDir dir;
  WriteFile(dir.Path() / "prefs.json", "{\"GameData\": \"{\\\"LevelCompleted\\\":\\\"7\\\"}\", \"odd/key\": 1.5}");
  Prefs prefs(dir.Path());
  std::filesystem::path copy = prefs.KeepCopy("GameData");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(copy.parent_path(), dir.Path());
  EXPECT_TRUE(copy.filename().string().starts_with("prefs.json.GameData.broken-")) << copy;
  // The copy holds the string's own text, without the outer quotes and escapes it has inside
  // prefs.json.
  EXPECT_EQ(ReadFile(copy), "{\"LevelCompleted\":\"7\"}");
  EXPECT_EQ(prefs.GetString("GameData"), "{\"LevelCompleted\":\"7\"}");
  // A second copy of the same key gets a name of its own.
  std::filesystem::path again = prefs.KeepCopy("GameData");
  EXPECT_NE(again, copy);
  EXPECT_EQ(ReadFile(again), ReadFile(copy));

  // The slash must not turn into a folder in the copy's path. The value is no string, so its JSON
  // text, 1.5, is what gets copied.
  std::filesystem::path odd = prefs.KeepCopy("odd/key");
  ASSERT_FALSE(odd.empty());
  EXPECT_EQ(odd.parent_path(), dir.Path());
  EXPECT_EQ(ReadFile(odd), "1.5");
  EXPECT_EQ(prefs.StoredText("odd/key"), "1.5");
  EXPECT_EQ(prefs.StoredText("missing"), std::nullopt);

  LogCapture log;
  EXPECT_TRUE(prefs.KeepCopy("missing").empty());
  EXPECT_TRUE(AnyError(log));
  EXPECT_TRUE(SetAsideFiles(dir.Path()).empty());
}

TEST(Prefs, UnreadableFileIsSetAside) {
  TempDir dir;
  // A directory under the file's name cannot be read as a file. Once it is moved aside the name is
  // free, which is why the write at the end succeeds.
  std::filesystem::create_directory(dir.Path() / "prefs.json");
  LogCapture log;
  Prefs prefs(dir.Path());
  EXPECT_TRUE(AnyError(log));
  EXPECT_EQ(SetAsideFiles(dir.Path()).size(), 1u);
  EXPECT_TRUE(prefs.SetInt("a", 1, true));
}

TEST(Prefs, ObserverSeesEveryWriteAsText) {
  TempDir dir;
  Prefs prefs(dir.Path());
  std::vector<std::pair<std::string, std::string>> seen;
  prefs.SetWriteObserver([&](const std::string& key, const std::string& value) { seen.emplace_back(key, value); });
  prefs.SetInt("LevelReached", 4);
  prefs.SetString("sounds_settings_key", "True");
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"LevelReached", "4"},
                                                                    {"sounds_settings_key", "True"}}));
}

TEST(Prefs, RuntimeStoreLivesInTheDataDirectoryReportsWritesAndIsWrittenWhenTheRuntimeGoes) {
  TempDir dir;
  // Set before the store is first asked for, since its path is expected to lie under this
  // directory.
  hh::SetDataDir(dir.Path() / "data");
  std::vector<hh::EventStream::Json> events;
  int listener = hh::EventStream::AddListener([&](const hh::EventStream::Json& e) { events.push_back(e); });
  Prefs& prefs = hh::testing::World().prefs();
  EXPECT_EQ(&prefs, &hh::testing::World().prefs());
  EXPECT_EQ(prefs.FilePath(), dir.Path() / "data" / "prefs.json");
  prefs.SetInt("LevelReached", 1, true);
  // The listener holds a reference to the local events vector, so it goes before the first ASSERT
  // that could leave the test early.
  hh::EventStream::RemoveListener(listener);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["type"], "prefs");
  EXPECT_EQ(events[0]["key"], "LevelReached");
  EXPECT_EQ(events[0]["value"], "1");
  prefs.SetString("playerName", "Ana");  // not flushed: the runtime writes it as it goes
  // The old runtime takes its store with it, so the prefs reference must not be used after this;
  // the new store is fetched afresh.
  hh::testing::RenewEngine();
  Prefs& next = hh::testing::World().prefs();
  EXPECT_EQ(next.GetInt("LevelReached"), 1);
  EXPECT_EQ(next.GetString("playerName"), "Ana");
  next.DeleteAll();
  EXPECT_TRUE(next.Flush());  // nothing pending when the case's context goes
  hh::SetDataDir({});
}

}  // namespace
