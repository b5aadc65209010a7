#include "game/content/IdleShake.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

void IdleShake::OnStart() { controller = gameObject().GetComponent<hh::Animator>(); }

void IdleShake::Open() { opening = true; }

void IdleShake::OnUpdate() {
  const bool running = controller && controller->Enabled();
  const float dt = time().Delta();
  phase = std::fmod(phase + rate * 2 * 3.14159265f * dt, 2 * 3.14159265f);
  // Two beats of different speed: an uneven tremble rather than a clean swing.
  const float tremble = running ? amplitude * (0.5f + 0.5f * std::sin(phase)) * (0.7f + 0.3f * std::sin(phase * 0.37f)) : 0.0f;
  float lift = 0;
  if (opening) {
    openedFor += dt;
    const float t = openSeconds > 0 ? std::clamp(openedFor / openSeconds, 0.0f, 1.0f) : 1.0f;
    lift = openAngle * t * t * (3 - 2 * t);
  }
  // Negative turns about X raise the part's free edge.
  angle = -(lift + tremble);
  if (part) part->transform().SetLocalEulerAngles({angle, 0, 0});
}
