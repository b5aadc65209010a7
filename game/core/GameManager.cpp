/*
 * The first manager claims `instance` and is kept across scenes; one created while that is set
 * destroys its own object and leaves the rest untouched.
 */
#include "game/core/GameManager.h"

#include "engine/core/time.h"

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
  // At the paused scale, ten real seconds move game time on by one millisecond.
  time().SetScale(status ? kPausedTimeScale : 1.0f);
  GamePaused = status;
}

void GameManager::OnWatchVideoReward() { rewardListeners_.Tell(); }

void GameManager::AddRewardListener(hh::Component& owner, std::function<void()> listener) {
  rewardListeners_.Add(owner, std::move(listener));
}
