/*
 * Each frame picks a target pose from the animator's state and the distance moved since the last
 * frame, eases the current pose toward it and writes the result to the limbs that are set. Target
 * must run just once a frame, since it also advances lastPosition, stateTime and the step phase.
 * Because only the blended pose is applied, a change of state does not snap the limbs.
 */
#include "game/content/FigureRig.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWalkPace = 2.0f;  // world units a second that give the full walking swing
constexpr float kRunPace = 3.5f;
constexpr float kBlendRate = 10.0f;  // how fast a pose settles, per second

// Capping the share at 1 keeps a long frame from overshooting: at rate 10, a frame of 0.016 s
// covers 16% of the gap, and one of 0.1 s or more lands on the target.
float Approach(float from, float to, float rate, float dt) { return from + (to - from) * std::min(1.0f, rate * dt); }

}  // namespace

void FigureRig::OnStart() {
  animator = gameObject().GetComponent<hh::Animator>();
  // Without this the first frame would take the distance from the origin as movement and read it
  // as speed.
  lastPosition = transform().Position();
}

FigureRig::Pose FigureRig::Target(float dt) {
  const std::string state = animator ? animator->CurrentState() : std::string("walk");
  if (state != lastState) {
    lastState = state;
    stateTime = 0;
  }
  stateTime += dt;

  const hh::Vec3 now = transform().Position();
  const hh::Vec3 moved = now - lastPosition;
  lastPosition = now;
  // Only horizontal movement counts, so a change of height adds no steps; a frame of no length
  // gives speed 0 instead of a division by zero.
  const float speed = dt > 0 ? std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt : 0.0f;

  Pose p;
  if (state == "dead") {
    p.fall = 84.0f * std::min(1.0f, stateTime / 1.1f);
    p.armL = p.armR = -30;
    p.armSpread = 35;
    p.headTilt = 35;
    return p;
  }
  if (state == "attack") {
    // Both arms reach up and forward over the player, the body lunges.
    const float reach = std::min(1.0f, stateTime / 0.35f);
    p.armL = p.armR = -150.0f * reach;
    p.armSpread = 14;
    p.lean = 22.0f * reach;
    p.headTilt = 24;
    p.legL = 18 * reach;
    p.legR = -12 * reach;
    p.headTurn = TurnToTarget();
    return p;
  }
  const bool running = state == "run";
  // Moving one stride turns the phase full circle: at 1.5 units a second with stride 1.5, a cycle
  // takes one second. The floor of 0.1 guards against a stride of zero.
  phase += (speed / std::max(0.1f, running ? runStride : stride)) * 2 * kPi * dt;
  // The wrap does not jolt the half-speed head sway, as sin(phase * 0.5) is 0 at both 0 and 2 pi.
  if (phase > 2 * kPi) phase -= 2 * kPi;
  // Walking at 1 unit a second gives pace 0.5, so a walkSwing of 26 swings the legs 13 degrees;
  // standing still gives none.
  const float pace = std::clamp(speed / (running ? kRunPace : kWalkPace), 0.0f, 1.2f);
  const float swing = (running ? runSwing : walkSwing) * pace;
  const float s = std::sin(phase);
  p.legL = swing * s;
  p.legR = -swing * s;
  p.armL = -0.7f * swing * s;
  p.armR = 0.7f * swing * s;
  p.bob = (running ? 0.09f : 0.05f) * pace * std::abs(std::cos(phase));
  p.lean = running ? 16.0f : 5.0f * pace;
  // A slow sway of the head while it walks: it never quite looks straight.
  p.headTilt = 10 + 6 * std::sin(phase * 0.5f);
  if (running) {
    p.headTurn = TurnToTarget();
    p.headTilt = 4;  // it lifts its head to look
  }
  return p;
}

float FigureRig::TurnToTarget() const {
  if (!target) return 0;
  const hh::Vec3 local = transform().InverseTransformPoint(target->transform().Position());
  // A target straight above or below has no yaw, so the head faces forward.
  if (local.x * local.x + local.z * local.z < 1e-6f) return 0;
  const float yaw = std::atan2(local.x, local.z) * 180.0f / kPi;
  return std::clamp(yaw, -headTurnLimit, headTurnLimit);
}

void FigureRig::Blend(const Pose& t, float dt) {
  const float rate = kBlendRate;
  current.legL = Approach(current.legL, t.legL, rate * 2, dt);
  current.legR = Approach(current.legR, t.legR, rate * 2, dt);
  current.armL = Approach(current.armL, t.armL, rate * 1.5f, dt);
  current.armR = Approach(current.armR, t.armR, rate * 1.5f, dt);
  current.armSpread = Approach(current.armSpread, t.armSpread, rate, dt);
  current.lean = Approach(current.lean, t.lean, rate, dt);
  current.fall = Approach(current.fall, t.fall, rate, dt);
  current.bob = Approach(current.bob, t.bob, rate * 2, dt);
  current.headTilt = Approach(current.headTilt, t.headTilt, rate * 0.5f, dt);
  current.headTurn = Approach(current.headTurn, t.headTurn, rate * 0.6f, dt);
}

void FigureRig::Apply() {
  if (body) {
    body->transform().localPosition = {0, current.bob, 0};
    body->transform().SetLocalEulerAngles({current.lean - current.fall, 0, 0});
  }
  if (head) head->transform().SetLocalEulerAngles({8, current.headTurn, current.headTilt});
  if (legL) legL->transform().SetLocalEulerAngles({current.legL, 0, 0});
  if (legR) legR->transform().SetLocalEulerAngles({current.legR, 0, 0});
  if (armL) armL->transform().SetLocalEulerAngles({current.armL, 0, -current.armSpread});
  if (armR) armR->transform().SetLocalEulerAngles({current.armR, 0, current.armSpread});
}

void FigureRig::OnUpdate() {
  const float dt = time().Delta();
  Blend(Target(dt), dt);
  Apply();
}
