#include "game/gameplay/TimerScript.h"

#include <cmath>
#include <cstdlib>

#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/EnemyScript.h"

namespace {

constexpr hh::Color kRed{1, 0, 0, 1};
constexpr float kRedBelow = 10;  // seconds
// The last seconds also beat, for players who cannot tell the red apart: up and back once a tick.
constexpr float kPulseScale = 1.3f, kPulseUpSeconds = 0.15f, kPulseDownSeconds = 0.35f;

void Pulse(hh::GameObject* label) {
  hh::Tween::Kill(label);
  label->transform().localScale = {1, 1, 1};
  hh::Ref<hh::GameObject> ref(label);
  hh::Tween::ScaleTo(label, kPulseScale, kPulseUpSeconds).OnComplete([ref] {
    if (ref) hh::Tween::ScaleTo(ref.Get(), 1, kPulseDownSeconds);
  });
}

// At least two digits, zero-padded, the sign in front: 5 -> "05", -1 -> "-01".
std::string TwoDigits(int value) {
  std::string digits = std::to_string(std::abs(value));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

// The newest timer registers, replacing any earlier one.
void TimerScript::OnCreate() { instance = this; }

void TimerScript::OnStart() {
  timeLeft = GamePlayHandler::instance->CurrentLevel().Time;
  if (text) calmColors_[0] = text->color;
  if (text1) calmColors_[1] = text1->color;
}

void TimerScript::OnUpdate() {
  if (LevelCompleteOrFailed || CatchShown()) HideDisplay();
  if (LevelCompleteOrFailed || timeLeft <= 0 || clock) return;
  clock = true;
  StartSequence(Wait());
}

hh::Sequence TimerScript::Wait() {
  timeLeft -= 1;
  UpdateTimer();
  co_await hh::Wait(1.0);
  // Expiry is the exact value 1: the display has read 00:01 for a whole second.
  if (timeLeft != 1) {
    clock = false;
    co_return;
  }
  if (EndUnderWay()) co_return;  // the catch or the end already there brings the one outcome
  if (check == 1) {
    UIManager::Instance->OnLevelFailedPannelShow();
  } else {
    check = 1;
    UIManager::Instance->WatchVideoPanel();
  }
}

// The catch close-up is on: the keeper's face has the screen, not the clock.
bool TimerScript::CatchShown() const {
  const UIManager* ui = UIManager::Instance.Get();
  return ui && ui->DeathCamera && ui->DeathCamera->ActiveInHierarchy();
}

bool TimerScript::EndUnderWay() const {
  const UIManager* ui = UIManager::Instance.Get();
  const EnemyScript* keeper = EnemyScript::Instance.Get();
  return (ui && ui->LevelEnded()) || (keeper && keeper->PlayerCaptured);
}

// The on-screen countdown (its card and first label) goes; the pause panel's copy is not on screen.
void TimerScript::HideDisplay() {
  if (hidden) return;
  hidden = true;
  if (auto* card = gameObject().GetComponent<hh::UiImage>()) card->SetEnabled(false);
  if (text) text->gameObject().SetActive(false);
}

std::string TimerScript::Format(float seconds) {
  const int minutes = static_cast<int>(std::floor(seconds / 60));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

void TimerScript::UpdateTimer() {
  const std::string shown = Format(timeLeft);
  const bool red = timeLeft < kRedBelow;
  const hh::Ref<hh::Text> labels[] = {text, text1};
  for (size_t i = 0; i < calmColors_.size(); ++i) {
    hh::Text* label = labels[i].Get();
    if (!label) continue;
    label->text = shown;
    // The reward's 80 s are a fresh start: the labels leave the warning colour.
    label->color = red ? kRed : calmColors_[i];
    if (red) Pulse(&label->gameObject());
  }
}
