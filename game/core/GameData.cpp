/*
 * Makes the shipped record and holds the shared one, built on first use.
 */
#include "game/core/GameData.h"

GameData GameData::Shipped() {
  GameData shipped;
  shipped.FirstTime = true;
  shipped.FirstTimePlayingGamePlay = true;
  return shipped;
}

GameData& GameData::Shared() {
  static GameData shared = Shipped();
  return shared;
}
