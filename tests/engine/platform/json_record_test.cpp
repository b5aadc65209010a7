/*
 * Writes a sample record to JSON and reads it back through two readers that treat bad input
 * differently. FromJson is all or nothing: it fails with a reason and leaves the record as it was.
 * ReadFields takes what it can, fills the rest from a fallback record and lists the fields it
 * could not read. Both rely on the record's Fields method for the names and members, and a key
 * missing from a whole object becomes zero in both.
 */
#include "engine/platform/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Progress {
  int32_t LevelCompleted;
  int32_t Coins;
  std::optional<std::string> PlayerName;
  bool FirstTime;
  std::string Title;
  float Volume;

  // The one list of keys that writing and reading share. Its order is the order of the keys in the
  // written text and of the names in the unread list, so moving a line here changes the expected
  // values below.
  template <class V>
  void Fields(V& v) {
    v("LevelCompleted", LevelCompleted);
    v("Coins", Coins);
    v("PlayerName", PlayerName);
    v("FirstTime", FirstTime);
    v("Title", Title);
    v("Volume", Volume);
  }
  // Compares all members, so a field added to the record is covered by the checks below without
  // further code.
  bool operator==(const Progress&) const = default;
};

TEST(JsonRecord, WritesKeysInDeclarationOrderWithoutIndentation) {
  Progress p{3, -1, std::nullopt, true, "a\"b", 0.5f};
  EXPECT_EQ(hh::ToJson(p),
            R"({"LevelCompleted":3,"Coins":-1,"PlayerName":null,"FirstTime":true,"Title":"a\"b","Volume":0.5})");
  p.PlayerName = "Ana";
  EXPECT_NE(hh::ToJson(p).find(R"("PlayerName":"Ana")"), std::string::npos);
}

TEST(JsonRecord, RoundTripsEveryField) {
  // Takes in both ends of the int32_t range, an empty name next to an absent one, and text outside
  // ASCII. The floats are exact in binary, so plain equality holds after the round trip.
  const std::vector<Progress> cases = {
      {7, 120, "Ana", true, "t", 0.25f},
      {0, 0, std::nullopt, false, "", 0.0f},
      {INT32_MIN, INT32_MAX, "", true, "\xc3\xa9t\xc3\xa9", -1.5f},
  };
  for (const auto& original : cases) {
    Progress back{};
    ASSERT_TRUE(hh::FromJson(hh::ToJson(original), back)) << hh::ToJson(original);
    EXPECT_EQ(back, original);
  }
}

TEST(JsonRecord, SkipsUnknownKeysAndZeroesMissingOnes) {
  // Starts filled with other values, so that a field merely left alone would show up as a 9 or
  // "old" instead of zero.
  Progress p{9, 9, "old", true, "old", 9.0f};
  ASSERT_TRUE(hh::FromJson(R"({"Extra": [1, {"x": 2}], "Coins": 5, "PlayerName": null})", p));
  EXPECT_EQ(p, (Progress{0, 5, std::nullopt, false, "", 0.0f}));
}

TEST(JsonRecord, BadTextIsAnErrorAndLeavesTheRecordUntouched) {
  // 4294967296 is 2 to the power 32 and would wrap to 0 in 32 bits; -2147483649 is one below the
  // smallest int32_t. Both must be reported instead of stored.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty text"},
      {"  \n", "empty text"},
      {"{\"Coins\": ", "not JSON"},
      {"plain text", "not JSON"},
      {"null", "expected a JSON object"},
      {"[1]", "expected a JSON object"},
      {R"({"Coins": "5"})", "\"Coins\": expected an integer"},
      {R"({"Coins": 1.5})", "\"Coins\": expected an integer"},
      {R"({"Coins": 4294967296})", "\"Coins\": integer out of range"},
      {R"({"Coins": -2147483649})", "\"Coins\": integer out of range"},
      {R"({"FirstTime": 1})", "\"FirstTime\": expected true or false"},
      {R"({"PlayerName": 5})", "\"PlayerName\": expected a string"},
      {R"({"Volume": "loud"})", "\"Volume\": expected a number"},
  };
  const Progress original{4, 4, "keep", true, "keep", 4.0f};
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    Progress p = original;
    hh::JsonStatus status = hh::FromJson(text, p);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find(error), std::string::npos) << status.error;
    EXPECT_EQ(p, original);
  }
}

TEST(JsonRecord, InvalidUtf8IsReplacedNotThrown) {
  Progress p{};
  // The literal is split because a hex escape takes in all hex digits that follow, and b is one of
  // them.
  p.Title = "a\xff" "b";
  EXPECT_NE(hh::ToJson(p).find("\"Title\":\"a\xef\xbf\xbd" "b\""), std::string::npos);
}

TEST(JsonRecord, ReadFieldsKeepsWhatCanBeReadAndTheFallbackForTheRest) {
  const Progress fallback{4, 4, "keep", true, "keep", 4.0f};
  struct Case {
    const char* text;
    Progress read;
    // Names in the order of Fields, whatever the order in the text; empty exactly when Whole() is
    // expected to be true.
    std::vector<std::string> unread;
  };
  // What a missing key becomes depends on the text: in a complete object it is zero and not listed
  // as unread, but after a cut it keeps its fallback and is listed, since it may have stood in the
  // lost part. A number counts as finished once something follows it, as the 7 before " ," does.
  const Case cases[] = {
      // Whole and readable: as FromJson, missing keys zero.
      {R"({"LevelCompleted": 6, "Coins": 2})", {6, 2, std::nullopt, false, "", 0.0f}, {}},
      // One field of the wrong type or range keeps its fallback; the rest read as usual.
      {R"({"LevelCompleted": 6, "Coins": "7"})", {6, 4, std::nullopt, false, "", 0.0f}, {"Coins"}},
      {R"({"LevelCompleted": 6, "Coins": 1.5, "FirstTime": 1})", {6, 4, std::nullopt, true, "", 0.0f},
       {"Coins", "FirstTime"}},
      {R"({"LevelCompleted": 4294967296, "Coins": 3, "Title": {"a": [1]}})", {4, 3, std::nullopt, false, "keep", 0.0f},
       {"LevelCompleted", "Title"}},
      // Cut off: the members before the cut are read, every other field keeps its fallback.
      {R"({"LevelCompleted": 6, "Coins": 2, "PlayerName": "Bo)", {6, 2, "keep", true, "keep", 4.0f},
       {"PlayerName", "FirstTime", "Title", "Volume"}},
      // A number right at the cut may be cut short itself.
      {R"({"LevelCompleted": 6, "Coins": 12)", {6, 4, "keep", true, "keep", 4.0f},
       {"Coins", "PlayerName", "FirstTime", "Title", "Volume"}},
      {R"({"Title": "t", "LevelCompleted": 7 , "Coins": ]})", {7, 4, "keep", true, "t", 4.0f},
       {"Coins", "PlayerName", "FirstTime", "Volume"}},
      // No object at all: everything keeps its fallback.
      {"not json", fallback, {"LevelCompleted", "Coins", "PlayerName", "FirstTime", "Title", "Volume"}},
      {"[1, 2]", fallback, {"LevelCompleted", "Coins", "PlayerName", "FirstTime", "Title", "Volume"}},
      {"", fallback, {"LevelCompleted", "Coins", "PlayerName", "FirstTime", "Title", "Volume"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Progress p{};
    hh::JsonFields read = hh::ReadFields(c.text, fallback, p);
    EXPECT_EQ(p, c.read);
    EXPECT_EQ(read.unread, c.unread);
    EXPECT_EQ(read.Whole(), c.unread.empty());
  }
}

TEST(JsonRecord, ReadFieldsShowsTheValuesItCouldNotUseAndMayReadIntoItsFallback) {
  Progress p{4, 4, "keep", true, "keep", 4.0f};
  // The same record is fallback and target, so the old 4 must survive until LevelCompleted has
  // been found unusable. The fields missing from the text still turn to zero.
  hh::JsonFields read = hh::ReadFields(R"({"LevelCompleted": "7", "Coins": 2})", p, p);
  EXPECT_EQ(p, (Progress{4, 2, std::nullopt, false, "", 0.0f}));
  // The parsed object keeps the rejected value as it stood, here the string "7", so a caller can
  // still look at it.
  EXPECT_EQ(read.object.at("LevelCompleted"), "7");
  ASSERT_EQ(read.faults.size(), 1u);
  EXPECT_NE(read.faults[0].find("\"LevelCompleted\": expected an integer"), std::string::npos);
}

}  // namespace
