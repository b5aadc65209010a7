// The progress records that progress_saver writes and the reliability tests expect: record i carries
// i in its carried numbers, i in the levels that exist as LevelCompleted, and a long name made from i,
// so a file stitched from two records, or cut short, cannot pass for either of them.
#pragma once

#include "game/core/GameData.h"

#include <string>

namespace reliability {

constexpr size_t kNameBytes = 8192;  // makes each save a write of several pages

inline std::string NameOf(int i) {
  std::string unit = "Player-" + std::to_string(i) + ";";
  std::string name;
  while (name.size() < kNameBytes) name += unit;
  return name;
}

inline void FillRecord(GameData& data, int i) {
  data.LevelCompleted = i % (GameData::kLevels + 1);  // a load reads it into the levels
  data.Coins = 3 * i;
  data.TotalScores = 7 * i;
  data.PlayerName = NameOf(i);
  data.FirstTime = i % 2 == 1;
  data.FirstTimePlayingGamePlay = i % 3 == 1;
}

// The number of the record that `data` would be.
inline int NumberOf(const GameData& data) { return data.Coins / 3; }

inline bool IsRecord(const GameData& data, int i) {
  GameData expected;
  FillRecord(expected, i);
  return data.LevelCompleted == expected.LevelCompleted && data.Coins == expected.Coins &&
         data.TotalScores == expected.TotalScores && data.PlayerName == expected.PlayerName &&
         data.FirstTime == expected.FirstTime && data.FirstTimePlayingGamePlay == expected.FirstTimePlayingGamePlay;
}

}  // namespace reliability
