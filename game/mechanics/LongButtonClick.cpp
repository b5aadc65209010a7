/*
 * Counts pressed time in OnUpdate and draws it as a fill; Complete, reached by a full timer or a
 * second tap, starts one of two sequences that show the complete panel. pointerDown gates the
 * counting, and holdCompleted_ stays set once raised, so later presses cannot start a second
 * ending.
 */
#include "game/mechanics/LongButtonClick.h"

#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/tween/tween.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/EnemyScript.h"

#include <algorithm>

namespace {

constexpr int kStagedLevel = 4;
const hh::Vec3 kStagedCameraAngles{-20.0f, 256.9f, 0.796f};  // degrees

}  // namespace

void LongButtonClick::OnPointerDown() {
  if (TapInsteadOfHold && pointerDown && !holdCompleted_) {  // the second tap
    // Keeps the next OnUpdate from drawing the fill back: with 2 s required and a second tap at
    // 0.5 s, the image would otherwise drop from 1 to about 0.25.
    pointerDownTimer = std::max(pointerDownTimer, requiredHoldTime);
    Complete();
  }
  pointerDown = true;
  hh::Log::Info("OnPointerDown");
}

void LongButtonClick::OnPointerUp() {
  if (!TapInsteadOfHold) Reset();  // a tap's fill runs on after the finger lifts
  hh::Log::Info("OnPointerUp");
}

// An early release loses all progress: let go at 1.9 s of 2 s, and the next press starts from 0.
// The division needs requiredHoldTime above 0 even though the timer is empty.
void LongButtonClick::Reset() {
  pointerDownTimer = 0;
  pointerDown = false;
  fillImage->SetFillAmount(pointerDownTimer / requiredHoldTime);
}

void LongButtonClick::OnUpdate() {
  if (!pointerDown) return;
  pointerDownTimer += time().Delta();
  if (pointerDownTimer >= requiredHoldTime) Complete();
  fillImage->SetFillAmount(pointerDownTimer / requiredHoldTime);
}

void LongButtonClick::Complete() {
  if (holdCompleted_) return;
  holdCompleted_ = true;
  fillImage->SetFillAmount(1);
  onHoldDone.Invoke();
  if (GameManager::instance->LevelSelected == kStagedLevel) StartSequence(SpecialInLvl5());
  else StartSequence(Wait());
  hh::Tween::ScaleTo(&gameObject(), 0.0f, 0.5f);
}

hh::Sequence LongButtonClick::Wait() {
  co_await hh::WaitRealtime(1.0);
  UIManager::Instance->OnLevelCompletePannelShow();
}

hh::Sequence LongButtonClick::SpecialInLvl5() {
  hh::GameObject& enemyObject = *GamePlayHandler::instance->Enemy;
  // Inactive while it is moved, so the jump is not seen. The facing is worked out after the move,
  // from the new position, and setEnmeyDes then replaces the agent's old goal.
  enemyObject.SetActive(false);
  enemyObject.transform().SetPosition(EnemySpecialPos->transform().Position());
  hh::Transform& enemy = EnemyScript::Instance->transform();
  hh::Vec3 direction = hh::Normalized(Lvl5Cam->transform().Position() - enemy.Position());
  direction.y = 0;
  const hh::Quat facing = hh::LookRotation(direction, hh::kUp);
  enemy.SetRotation(hh::Slerp(enemy.Rotation(), facing, hh::Clamp01(1000.0f * time().Delta())));
  enemyObject.SetActive(true);
  EnemyScript::Instance->setEnmeyDes();
  hh::Tween::LocalRotateTo(Lvl5Cam.Get(), kStagedCameraAngles, 0.5f);
  co_await hh::WaitRealtime(2.0);
  co_await hh::WaitRealtime(3.0);
  UIManager::Instance->OnLevelCompletePannelShow();
}
