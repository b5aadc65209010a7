#include "bot/Walker.h"

#include "bot/ControlFinger.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/first_person_player.h"
#include "engine/input/input.h"
#include "engine/ui/ui_service.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kStick = "MoveArea";  // the move stick's object
constexpr const char* kLookPad = "LookArea";  // the look pad's object
constexpr float kReach = 0.35f;          // world units: a corner counts as reached
constexpr float kTurnPerFrame = 9.0f;    // degrees the thumb turns the view in one frame
constexpr float kAimPerFrame = 12.0f;
// A turn shows on the next frame, so each frame turns only part of what is left, or it overshoots.
constexpr float kTurnShare = 0.4f;

hh::Vec3 Flat(hh::Vec3 v) { return {v.x, 0, v.z}; }

// Degrees about world up that take `from` onto `to`; positive as a look turn to the right reads.
float YawBetween(hh::Vec3 from, hh::Vec3 to) {
  hh::Vec3 a = hh::Normalized(Flat(from)), b = hh::Normalized(Flat(to));
  float cross = a.z * b.x - a.x * b.z;  // the up component of a x b, sign for a turn about +Y
  return glm::degrees(std::atan2(cross, glm::dot(a, b)));
}

}  // namespace

void Walker::Follow(std::vector<hh::Vec3> path) {
  path_ = std::move(path);
  nudge_.reset();
}

void Walker::Halt() {
  path_.clear();
  nudge_.reset();
  if (moving_) Push({0, 0});
  moving_ = false;
  stuckFor_ = 0;
}

void Walker::Push(hh::Vec2 axes) {
  if (fingers_->HasOutlet()) fingers_->Push(kStick, axes);
  else runtime_->ui().HoldJoysticks(axes);
}

void Walker::Look(hh::GameObject& body, hh::Vec2 degrees) {
  if (!fingers_->HasOutlet()) return runtime_->input().InjectLook(degrees);
  auto* player = body.GetComponent<hh::FirstPersonPlayer>();
  hh::GameObject* pad = runtime_->Find(kLookPad);
  auto node = pad ? runtime_->ui().NodeOf(*pad) : std::nullopt;
  if (!player || player->lookSensitivity <= 0 || !node) return;
  // The pad turns by its drag in reference units times the sensitivity, and a drag down the screen
  // looks down (up where the player inverted it); a look turn's positive pitch looks up.
  const float pitch = player->invertPitch ? degrees.y : -degrees.y;
  fingers_->Drag(kLookPad, hh::Vec2(degrees.x, pitch) / player->lookSensitivity * node->scale);
}

void Walker::Steer(hh::GameObject& body, hh::Vec3 towards) {
  const hh::Transform& t = body.transform();
  hh::Vec3 way = hh::Normalized(Flat(towards - t.Position()));
  hh::Vec3 forward = hh::Normalized(Flat(t.Forward())), right = hh::Normalized(Flat(t.Right()));
  Push({glm::dot(way, right), glm::dot(way, forward)});
  moving_ = true;
  if (!watch_) {
    float turn = std::clamp(kTurnShare * YawBetween(t.Forward(), way), -kTurnPerFrame, kTurnPerFrame);
    if (std::abs(turn) > 0.5f) Look(body, {turn, 0});
  }
}

void Walker::Aim(hh::GameObject& body, hh::GameObject* head) {
  aimError_ = 180;
  if (!watch_) return;
  const hh::Transform& view = head ? head->transform() : body.transform();
  hh::Vec3 to = *watch_ - view.Position();
  if (glm::length(to) < 1e-3f) return;
  float yaw = YawBetween(view.Forward(), to);
  hh::Vec3 forward = view.Forward();
  float pitchNow = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
  float pitchWant = glm::degrees(std::asin(std::clamp(hh::Normalized(to).y, -1.0f, 1.0f)));
  float pitch = pitchWant - pitchNow;  // positive looks up, as an injected turn reads
  aimError_ = std::sqrt(yaw * yaw + pitch * pitch);
  if (aimError_ > 0.2f)
    Look(body, {std::clamp(kTurnShare * yaw, -kAimPerFrame, kAimPerFrame),
                std::clamp(kTurnShare * pitch, -kAimPerFrame, kAimPerFrame)});
}

bool Walker::Tick(hh::GameObject& body, hh::GameObject* head) {
  Aim(body, head);
  hh::Vec3 at = body.transform().Position();
  if (moving_) {
    float moved = glm::length(Flat(at - lastPosition_));
    stuckFor_ = moved < 0.4f * runtime_->time().Delta() ? stuckFor_ + runtime_->time().Delta() : 0.0;
  }
  lastPosition_ = at;
  if (nudge_) {
    if (glm::length(Flat(*nudge_ - at)) < kReach) {
      Halt();
      return true;
    }
    Steer(body, *nudge_);
    return false;
  }
  while (!path_.empty() && glm::length(Flat(path_.front() - at)) < kReach) path_.erase(path_.begin());
  if (path_.empty()) {
    if (moving_) Push({0, 0});
    moving_ = false;
    stuckFor_ = 0;
    return true;
  }
  Steer(body, path_.front());
  return false;
}
