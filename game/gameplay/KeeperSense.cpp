/*
 * Turns the distance between keeper and player into a proximity on each update, then advances the
 * chase state and the heartbeat from it. The beat runs last because its rate comes from the
 * proximity just computed. When either one is absent or a catch is under way, the state is cleared
 * and both steps are skipped.
 */
#include "game/gameplay/KeeperSense.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/mechanics/EnemyScript.h"

void KeeperSense::OnCreate() {
  if (!Instance) Instance = this;
}

void KeeperSense::OnUpdate() {
  beatStarted_ = false;
  const EnemyScript* keeper = EnemyScript::Instance.Get();
  const GamePlayHandler* level = GamePlayHandler::instance.Get();
  const hh::GameObject* player = level ? level->Player.Get() : nullptr;
  const bool present = keeper && keeper->gameObject().ActiveInHierarchy() && keeper->EnemyAlive && player &&
                       player->ActiveInHierarchy() && !player->IsPendingDestroy();
  // A catch, the keeper's end or the player's leaving close the chase without a give-up.
  if (!present || keeper->PlayerCaptured || keeper->CurrentState() == EnemyStates::Catch) {
    // No stop event fires on this path. Clearing beating_ makes the next approach open a new beat
    // at phase 0.
    proximity_ = 0;
    chasing_ = false;
    beating_ = false;
    return;
  }
  const float d = hh::Distance(keeper->transform().Position(), player->transform().Position());
  const float range = keeper->ChaseRadius() + warnBeyond, close = keeper->CatchRadius();
  // With range 18 and close 2, a distance of 10 gives 8 / 16 = 0.5; the guard prevents division by
  // zero.
  proximity_ = range > close ? std::clamp((range - d) / (range - close), 0.0f, 1.0f) : 0.0f;
  Follow(keeper->CurrentState() == EnemyStates::Chasing);
  Beat();
}

void KeeperSense::Follow(bool inChase) {
  if (inChase) {
    outOfChase_ = 0;
    if (chasing_) return;
    chasing_ = true;
    hh::Log::Info("Keeper heard you");
    onChaseStart.Invoke();
    return;
  }
  if (!chasing_) return;
  // Returning to the chase zeroes this timer, so a gap shorter than giveUpSeconds fires neither
  // event.
  outOfChase_ += time().Delta();
  if (outOfChase_ < giveUpSeconds) return;
  chasing_ = false;
  hh::Log::Info("Keeper gave up");
  onChaseStop.Invoke();
}

void KeeperSense::Beat() {
  const float rate = BeatsPerSecond();
  if (rate <= 0) {
    beating_ = false;
    return;
  }
  if (!beating_) {  // the first beat comes as the keeper comes within range
    beating_ = true;
    phase_ = 0;
    beatStarted_ = true;
    return;
  }
  phase_ += rate * time().Delta();
  if (phase_ < 1) return;
  // Keeping the remainder (1.05 becomes 0.05) holds the rhythm; a long frame spanning several
  // beats flags just one.
  phase_ -= std::floor(phase_);
  beatStarted_ = true;
}

float KeeperSense::BeatsPerSecond() const {
  return proximity_ > 0 ? restBeats + (chaseBeats - restBeats) * proximity_ : 0;
}
