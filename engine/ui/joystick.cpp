/*
 * Turns one finger's position into a stick vector. Pointer events set centre_, scale_ and
 * rawStick_; Publish, run for the enabled sticks through PublishAll, then moves the knob, applies
 * the dead zone and sends the result to the input.
 */
#include "engine/ui/joystick.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_service.h"

#include <algorithm>
#include <vector>

namespace hh {
namespace {

Vec2 ClampLength(Vec2 v) {
  float length = glm::length(v);
  return length > 1 ? v / length : v;
}

}  // namespace

void Joystick::OnStart() {
  if (base) baseRest_ = base->AnchoredPosition();
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (IsHeld()) return;
  auto node = runtime().ui().NodeOf(gameObject());
  if (!node) return;
  finger_ = e.id;
  scale_ = node->scale;
  centre_ = e.position;
  // Without a floating base the push is measured from the base's centre, or from the middle of
  // this object's rectangle if that is not found.
  if (!floating || !base) {
    auto at = base ? runtime().ui().ScreenCenter(base->gameObject()) : std::nullopt;
    centre_ = at.value_or(Vec2(node->rect.x + node->rect.w / 2, node->rect.y + node->rect.h / 2));
  } else if (auto now = runtime().ui().ScreenCenter(base->gameObject())) {
    // Pixels to reference units, with y flipped: a touch 200 pixels right of the base at scale 2
    // moves it 100 units.
    Vec2 shift = (e.position - *now) / scale_;
    base->SetAnchoredPosition(base->AnchoredPosition() + Vec2(shift.x, -shift.y));
  }
  Track(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (e.id == finger_) Track(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.id == finger_) Release();
}

void Joystick::OnEnable() {
  auto& sticks = runtime().ui().Joysticks().enabled;
  // Dropping an earlier entry keeps one per stick and puts this one last.
  std::erase_if(sticks, [this](const Ref<Joystick>& j) { return !j || j.Get() == this; });
  sticks.emplace_back(this);
}

void Joystick::OnDisable() {
  Release();
  std::erase_if(runtime().ui().Joysticks().enabled, [this](const Ref<Joystick>& j) { return !j || j.Get() == this; });
}

void Joystick::PublishAll(std::vector<Ref<Joystick>>& sticks) {
  if (sticks.empty()) return;
  std::erase_if(sticks, [](const Ref<Joystick>& j) { return !j || !j->IsActiveAndEnabled(); });
  for (const Ref<Joystick>& stick : std::vector(sticks))  // a publish may enable or disable one
    if (stick) stick->Publish();
}

void Joystick::Track(Vec2 screenPosition) {
  // At radius 110 and scale 2, a thumb 110 pixels to the right gives x = 0.5.
  Vec2 d = (screenPosition - centre_) / (std::max(radius, 1.0f) * scale_);
  rawStick_ = ClampLength({d.x, -d.y});  // screen y runs down, forward is up
}

void Joystick::Release() {
  finger_ = -1;
  rawStick_ = {0, 0};
  if (base && floating) base->SetAnchoredPosition(baseRest_);
}

void Joystick::ShowKnob(Vec2 stick) {
  if (knob) knob->SetAnchoredPosition(stick * radius);
}

void Joystick::Publish() {
  const UiService::Sticks& sticks = runtime().ui().Joysticks();
  Vec2 stick = sticks.holding ? ClampLength(sticks.axes) : rawStick_;
  ShowKnob(stick);
  float length = glm::length(stick);
  float zone = std::clamp(deadZone, 0.0f, 0.99f);
  // Rescales so the push starts from 0 at the edge of the zone: with a zone of 0.15, length 0.575
  // gives 0.425 / 0.85 = 0.5. A centred stick takes the first branch, so a zero length is not
  // divided by.
  value_ = length <= zone ? Vec2(0, 0) : stick / length * ((length - zone) / (1 - zone));
  runtime().input().SetStickAxis(value_);
}

}  // namespace hh
