// GameData: the player's saved progress, one record shared by reference by every component that needs
// it and kept as JSON under the preference key "GameData" (PersistentDataManager reads and writes it).
// Only LevelCompleted changes during play; the other fields are carried. Depends on std only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class GameData {
 public:
  // The levels that exist: LevelCompleted counts the won ones, 0 to kLevels.
  static constexpr int32_t kLevels = 8;

  // A record made in code holds 0, 0, 0, no name and false everywhere.
  int32_t LevelCompleted = 0;
  int32_t Coins = 0;
  int32_t TotalScores = 0;
  std::optional<std::string> PlayerName;
  bool SetPlayerName = false;
  bool FirstTime = false;
  bool FirstTimePlayingGamePlay = false;

  // The declaration order is the stored key order.
  template <class V>
  void Fields(V& v) {
    v("LevelCompleted", LevelCompleted);
    v("Coins", Coins);
    v("TotalScores", TotalScores);
    v("PlayerName", PlayerName);
    v("SetPlayerName", SetPlayerName);
    v("FirstTime", FirstTime);
    v("FirstTimePlayingGamePlay", FirstTimePlayingGamePlay);
  }

  // The record as it ships with the game.
  static GameData Shipped();
  // The one process-wide record; it starts with the shipped values.
  static GameData& Shared();
};
