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

  template <class V>
  void Fields(V& v) {
    v("LevelCompleted", LevelCompleted);
    v("Coins", Coins);
    v("PlayerName", PlayerName);
    v("FirstTime", FirstTime);
    v("Title", Title);
    v("Volume", Volume);
  }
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
  Progress p{9, 9, "old", true, "old", 9.0f};
  ASSERT_TRUE(hh::FromJson(R"({"Extra": [1, {"x": 2}], "Coins": 5, "PlayerName": null})", p));
  EXPECT_EQ(p, (Progress{0, 5, std::nullopt, false, "", 0.0f}));
}

TEST(JsonRecord, BadTextIsAnErrorAndLeavesTheRecordUntouched) {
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
  p.Title = "a\xff" "b";
  EXPECT_NE(hh::ToJson(p).find("\"Title\":\"a\xef\xbf\xbd" "b\""), std::string::npos);
}

}  // namespace
