#include "game/content/IdleShake.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/registry.h"

#include <cmath>

HH_COMPONENT(IdleShake)

void IdleShake::OnStart() { controller = gameObject().GetComponent<hh::Animator>(); }

void IdleShake::OnUpdate() {
  const bool running = controller && controller->Enabled();
  phase = std::fmod(phase + rate * 2 * 3.14159265f * hh::Time::Delta(), 2 * 3.14159265f);
  // Two beats of different speed: an uneven tremble rather than a clean swing.
  angle = running ? -amplitude * (0.5f + 0.5f * std::sin(phase)) * (0.7f + 0.3f * std::sin(phase * 0.37f)) : 0.0f;
  if (part) part->transform().SetLocalEulerAngles({angle, 0, 0});
}
