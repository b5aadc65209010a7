#include "game/comfort/PlayerComfort.h"

#include "engine/core/runtime.h"
#include "engine/input/first_person_player.h"
#include "engine/render/light.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_service.h"
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/Vibrator.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/LongButtonClick.h"

#include <algorithm>
#include <string>

namespace {

void ApplyLook(hh::Runtime& rt, const ComfortSettings& s) {
  for (hh::FirstPersonPlayer* player : rt.FindObjectsOfType<hh::FirstPersonPlayer>(true)) {
    player->lookSensitivity *= s.LookScale();
    player->invertPitch = s.invertLook;
  }
}

void Fade(hh::GameObject& root, float opacity) {
  for (hh::Graphic* g : root.GetComponentsInChildren<hh::Graphic>(true)) g->color.a *= opacity;
}

// Moves a control's anchored position as if its layout were scaled by `k` about the point
// kSafeMargin in from its anchor's corner: a group of controls keeps its shape, and none comes
// nearer the edges than the margin.
void ScaleAboutSafeCorner(hh::RectTransform& rect, float k) {
  hh::Vec2 at = rect.AnchoredPosition();
  for (int axis : {0, 1}) {
    const float anchor = rect.anchorMin[axis];
    const float inset = anchor == 0 ? PlayerComfort::kSafeMargin : anchor == 1 ? -PlayerComfort::kSafeMargin : 0;
    at[axis] = inset + (at[axis] - inset) * k;
  }
  rect.SetAnchoredPosition(at);
}

// A button of the play screen, or the hold control: grows or shrinks with all it holds, but never
// below kMinControl.
void ScaleControl(hh::GameObject& control, float size) {
  auto* rect = control.GetComponent<hh::RectTransform>();
  if (!rect) return;
  const float shortSide = std::min(rect->sizeDelta.x, rect->sizeDelta.y);
  const float k = shortSide > 0 ? std::max(size, PlayerComfort::kMinControl / shortSide) : size;
  ScaleAboutSafeCorner(*rect, k);
  control.transform().localScale.x *= k;
  control.transform().localScale.y *= k;
}

// The stick's base, knob and travel grow together, so the knob still meets the base's rim at a full
// push; the buttons and the hold control scale about their anchors.
void ApplyControls(hh::Runtime& rt, const ComfortSettings& s) {
  const float size = s.ControlScale(), opacity = s.controlOpacity / 100.0f;
  for (hh::Joystick* stick : rt.FindObjectsOfType<hh::Joystick>(true)) {
    stick->radius *= size;
    for (const hh::Ref<hh::RectTransform>& part : {stick->base, stick->knob})
      if (part) part->sizeDelta *= size;
    if (stick->base) {
      ScaleAboutSafeCorner(*stick->base, size);
      Fade(stick->base->gameObject(), opacity);
    }
  }
  if (GamePlayHandler::instance && GamePlayHandler::instance->PlayerControlsUI)
    for (hh::Transform* child : GamePlayHandler::instance->PlayerControlsUI->transform().Children()) {
      hh::GameObject& control = child->gameObject();
      if (control.GetComponent<hh::Joystick>()) continue;
      if (control.GetComponent<hh::Button>()) ScaleControl(control, size);
      Fade(control, opacity);
    }
  for (LongButtonClick* hold : rt.FindObjectsOfType<LongButtonClick>(true)) ScaleControl(hold->gameObject(), size);
}

void ApplyGraphics(hh::Runtime& rt, const ComfortSettings& s) {
  const bool low = s.graphics == GraphicsQuality::Low;
  rt.render().SetRenderScale(low ? PlayerComfort::kLowQualityRenderScale : 1);
  rt.render().SetShadowQuality(low ? hh::ShadowQuality::Low : hh::ShadowQuality::High);
  if (!low) return;
  // Baked lamps cost nothing per pixel on static surfaces, so they stay.
  std::vector<hh::Light*> lamps;
  for (hh::Light* light : rt.FindObjectsOfType<hh::Light>(true))
    if (light->type != hh::LightType::Directional && !light->bake) lamps.push_back(light);
  std::stable_sort(lamps.begin(), lamps.end(), [](auto* a, auto* b) { return a->intensity > b->intensity; });
  for (size_t i = PlayerComfort::kLowQualityLamps; i < lamps.size(); ++i) lamps[i]->SetEnabled(false);
  for (hh::ParticleEmitter* e : rt.FindObjectsOfType<hh::ParticleEmitter>(true)) {
    e->rate *= PlayerComfort::kLowQualityParticles;
    e->maxParticles = std::max(1, static_cast<int>(e->maxParticles * PlayerComfort::kLowQualityParticles));
  }
}

// One short vibration as an enemy of the scene catches the player.
void FeelTheCatch(hh::Runtime& rt) {
  for (EnemyScript* enemy : rt.FindObjectsOfType<EnemyScript>(true))
    enemy->AddStateListener(*enemy, [](EnemyStates, EnemyStates to) {
      if (to == EnemyStates::Catch) Vibrator::Pulse(Vibrator::kCaughtMilliseconds);
    });
}

}  // namespace

void PlayerComfort::ApplyToScene(hh::Runtime& runtime) {
  const ComfortSettings& s = ComfortSettings::Current();
  ApplyLook(runtime, s);
  ApplyControls(runtime, s);
  ApplyGraphics(runtime, s);
}

void PlayerComfort::Attach(hh::Runtime& runtime) {
  runtime.Scenes().AddStartedObserver([&runtime](const std::string&) {
    ApplyToScene(runtime);
    FeelTheCatch(runtime);
  });
  runtime.ui().SetTextScale([] { return ComfortSettings::Current().TextScale(); });
}
