#include "game/core/GameData.h"

#include "engine/scene/shared_assets.h"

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

HH_SHARED_ASSET(GameData, "GameData", &GameData::Shared())
