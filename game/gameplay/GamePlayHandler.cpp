/*
 * Runs a level from its row in GameLevels. OnStart places the enemy, safe place and items without
 * waiting for the intro; PlayCinematic is a sequence that waits out the intro and only then gives
 * the player the controls. GameManager::instance must exist before OnStart, because the level
 * index is read from it throughout.
 */
#include "game/gameplay/GamePlayHandler.h"

#include <array>

#include "engine/core/layers.h"
#include "game/core/GameManager.h"
#include "game/gameplay/UIManager.h"

namespace {

// Seconds of game time; each level's cut-scene camera is built to last exactly this long.
constexpr std::array<float, 8> kCinematicLengths{11.2f, 5.4f, 8.3f, 14.4f, 10.0f, 5.8f, 7.4f, 16.0f};
constexpr int kLevelKeepingEnemyLayer = 0;

int LevelIndex() { return GameManager::instance->LevelSelected; }

// Scene references are expected to be set; one that is missing skips its own step rather than taking
// the process down.
void SetActive(const hh::Ref<hh::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void PlaceAt(hh::GameObject& object, const hh::GameObject& place) {
  object.transform().SetPosition(place.transform().Position());
  object.transform().SetRotation(place.transform().Rotation());
}

}  // namespace

void GamePlayHandler::OnCreate() {
  // The first live instance keeps the slot; a later one does not replace it.
  if (!instance) instance = this;
}

void GamePlayHandler::OnStart() {
  itemCheck = false;
  GameManager::instance->isGamePaused(false);
  StartSequence(PlayCinematic());
  EnemyActive();
  ActiveSafePlace();
  ActiveItems();
  GameManager::instance->GamePlayStart();
}

hh::Sequence GamePlayHandler::PlayCinematic() {
  const int index = LevelIndex();
  // An index outside the table leaves cinematicLength as it was, which is 0 at first, so the wait
  // is then zero seconds.
  if (index >= 0 && index < static_cast<int>(kCinematicLengths.size()))
    cinematicLength = kCinematicLengths[static_cast<size_t>(index)];
  ActiveCutCams();
  co_await hh::Wait(cinematicLength);
  if (UIManager::Instance) SetActive(UIManager::Instance->ObjectivePannel, false);
  // The cut camera goes off before the controls, player and timer come on, so play and countdown
  // start together after the intro.
  DisactiveCutCams();
  SetActive(PlayerControlsUI, true);
  ActivePlayer();
  SetActive(Timer, true);
}

void GamePlayHandler::EnemyActive() {
  const Level& level = CurrentLevel();
  if (level.EnemyPos && Enemy) {
    // Level index 0 keeps the layer the enemy was built with; elsewhere it moves to Default.
    if (LevelIndex() != kLevelKeepingEnemyLayer) Enemy->SetLayer(runtime().layers().NameToLayer("Default"));
    PlaceAt(*Enemy, *level.EnemyPos);
    Enemy->SetActive(true);
  }
  SetActive(level.Waypoints, true);
}

void GamePlayHandler::ActiveSafePlace() {
  const Level& level = CurrentLevel();
  if (!level.SafePlace || !SafePlace) return;
  // Only the position is taken; the safe place keeps its own rotation.
  SafePlace->transform().SetPosition(level.SafePlace->transform().Position());
  SafePlace->SetActive(true);
}

void GamePlayHandler::ActiveItems() {
  for (const hh::Ref<hh::GameObject>& item : CurrentLevel().LevelItems) SetActive(item, true);
}

void GamePlayHandler::ActiveCutCams() { SetCutCamActive(true); }

void GamePlayHandler::DisactiveCutCams() { SetCutCamActive(false); }

void GamePlayHandler::SetCutCamActive(bool active) {
  const int index = LevelIndex();
  if (index < 0 || index >= static_cast<int>(CutCams.size())) return;
  SetActive(CutCams[static_cast<size_t>(index)], active);
}

void GamePlayHandler::ActivePlayer() {
  const Level& level = CurrentLevel();
  if (!level.Playerpos || !Player) return;
  PlaceAt(*Player, *level.Playerpos);
  Player->SetActive(true);
}

void GamePlayHandler::ActivePartical() {
  for (const hh::Ref<hh::GameObject>& place : CurrentLevel().ParticalPlace) {
    if (!place || !Partical) continue;
    Partical->transform().SetPosition(place->transform().Position());
    Partical->SetActive(true);
  }
}

void GamePlayHandler::DeactivePartical() { SetActive(Partical, false); }

// at() throws std::out_of_range for an index with no row; -1 becomes a huge size_t and throws too.
Level& GamePlayHandler::CurrentLevel() { return GameLevels.at(static_cast<size_t>(LevelIndex())); }
