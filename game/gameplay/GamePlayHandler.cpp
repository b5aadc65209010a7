#include "game/gameplay/GamePlayHandler.h"

#include "engine/scene/registry.h"
#include "game/core/GameManager.h"

HH_COMPONENT(GamePlayHandler)
HH_OPERATION(GamePlayHandler, DeactivePartical)

void GamePlayHandler::OnCreate() {
  if (!instance) instance = this;
}

void GamePlayHandler::DeactivePartical() {
  if (Partical) Partical->SetActive(false);
}

Level& GamePlayHandler::CurrentLevel() { return GameLevels.at(static_cast<size_t>(GameManager::instance->LevelSelected)); }
