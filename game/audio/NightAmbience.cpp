#include "game/audio/NightAmbience.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kYardInside = 0.2f;   // the yard's level heard from the rooms
constexpr float kHouseOutside = 0.0f;
constexpr float kDogDistance = 4.0f;  // metres from the listener: far enough to be a side, not an ear
constexpr float kDogInside = 0.35f;   // a bark through the walls
constexpr float kShortestWait = 1.0f;  // game seconds between barks, whatever a scene sets

bool Within(hh::Vec3 p, hh::Vec3 low, hh::Vec3 high) {
  return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z;
}

}  // namespace

void NightAmbience::OnStart() {
  inside_ = Within(hh::AudioEngine::Get().ListenerPosition(), houseMin, houseMax);
  if (yard) yard->FadeTo(inside_ ? kYardInside : 1.0f, crossfadeSeconds);
  if (house) house->FadeTo(inside_ ? 1.0f : kHouseOutside, crossfadeSeconds);
  untilDog_ = dice_.Between(dogEveryMin * 0.3f, dogEveryMax * 0.5f);
}

void NightAmbience::OnUpdate() {
  const bool inside = Within(hh::AudioEngine::Get().ListenerPosition(), houseMin, houseMax);
  if (inside != inside_) {
    inside_ = inside;
    if (yard) yard->FadeTo(inside_ ? kYardInside : 1.0f, crossfadeSeconds);
    if (house) house->FadeTo(inside_ ? 1.0f : kHouseOutside, crossfadeSeconds);
  }
  untilDog_ -= time().Delta();
  if (untilDog_ > 0) return;
  untilDog_ = std::max(kShortestWait, dice_.Between(dogEveryMin, dogEveryMax));
  Bark();
}

void NightAmbience::Bark() {
  if (!dog) return;
  const float angle = dice_.Between(0.0f, 6.2831853f);
  const hh::Vec3 from = hh::AudioEngine::Get().ListenerPosition();
  dog->transform().SetPosition(from + hh::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * kDogDistance);
  dog->Source().FollowObject();
  dog->Play(inside_ ? kDogInside : 1.0f);
}
