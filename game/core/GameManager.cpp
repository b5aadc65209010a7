#include "game/core/GameManager.h"

#include "engine/core/time.h"
#include "engine/scene/registry.h"

namespace {

constexpr float kPausedTimeScale = 0.0001f;  // not 0: paused play still creeps, as designed

}  // namespace

void GameManager::OnCreate() {
  if (instance) {
    hh::Destroy(&gameObject());
    return;
  }
  instance = this;
  runtime().KeepAcrossScenes(&gameObject());
}

void GameManager::ChangeScene(std::string name) { runtime().Scenes().LoadScene(name); }

void GameManager::isGamePaused(bool status) {
  hh::Time::SetScale(status ? kPausedTimeScale : 1.0f);
  GamePaused = status;
}

void GameManager::OnWatchVideoReward() {
  if (WatchedVideoSuccessfully) WatchedVideoSuccessfully();
}

HH_COMPONENT(GameManager)
HH_OPERATION(GameManager, ChangeScene)
HH_OPERATION(GameManager, isGamePaused)
HH_OPERATION(GameManager, OnWatchVideoReward)
