#include "game/audio/KeeperSounds.h"

#include "engine/core/time.h"
#include "game/audio/SoundManager.h"
#include "game/core/Singleton.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kChaseFadeIn = 1.0f;   // real seconds
constexpr float kChaseFadeOut = 4.0f;  // the music falls back slowly after a chase
constexpr float kCaughtFadeOut = 0.3f;
constexpr float kQuickening = 0.7f;    // under 1: the beat quickens most as the keeper first nears
constexpr float kQuickestBeat = 0.2f;  // seconds, whatever a scene sets

float MusicTime(hh::Runtime& runtime) {
  SoundManager* sound = Singleton<SoundManager>::Instance(runtime);
  return sound && sound->BGAudioSource() ? sound->BGAudioSource()->Time() : 0.0f;
}

}  // namespace

void KeeperSounds::OnStart() {
  if (keeper) keeper->AddStateListener(*this, [this](EnemyStates from, EnemyStates to) { OnKeeperState(from, to); });
}

bool KeeperSounds::KeeperAbout() const {
  return keeper && player && keeper->gameObject().ActiveInHierarchy() && player->ActiveInHierarchy() &&
         keeper->EnemyAlive && !keeper->PlayerCaptured;
}

float KeeperSounds::Nearness() const {
  if (!KeeperAbout()) return 0.0f;
  const float range = std::max(keeper->ChaseRadius() * hearingScale, 1.0f);
  const float d = hh::Distance(keeper->transform().Position(), player->transform().Position());
  return std::clamp(1.0f - d / range, 0.0f, 1.0f);
}

void KeeperSounds::OnUpdate() {
  if (chaseMusic && chaseMusic->LoopLevel() > 0 && !KeeperAbout()) chaseMusic->FadeTo(0, kCaughtFadeOut);
  const float nearness = Nearness();
  if (nearness <= 0) {
    sinceBeat_ = slowestBeat;  // the first beat comes as soon as the keeper is heard
    return;
  }
  sinceBeat_ += time().Delta();
  // Quickens early and geometrically, as a heart does: already racing at the edge of the chase.
  const float ratio = fastestBeat / std::max(slowestBeat, 0.01f);
  const float interval = slowestBeat * std::pow(ratio, std::pow(nearness, kQuickening));
  if (sinceBeat_ < std::max(interval, kQuickestBeat)) return;
  sinceBeat_ = 0;
  ++beats_;
  if (heartbeat) heartbeat->Play(0.35f + 0.65f * nearness);
}

void KeeperSounds::OnKeeperState(EnemyStates from, EnemyStates to) {
  const double now = time().RealNow();
  if (to == EnemyStates::Chasing && from != EnemyStates::Chasing) {
    if (now - heardAt_ >= stingGap && heardSting) heardSting->Play();
    heardAt_ = now;
    if (chaseMusic) chaseMusic->FadeTo(1, kChaseFadeIn, MusicTime(runtime()));
  } else if (from == EnemyStates::Chasing && to == EnemyStates::Patrolling) {
    if (now - lostAt_ >= stingGap && lostSting) lostSting->Play();
    lostAt_ = now;
    if (chaseMusic) chaseMusic->FadeTo(0, kChaseFadeOut);
  } else if (to == EnemyStates::Catch) {
    if (chaseMusic) chaseMusic->FadeTo(0, kCaughtFadeOut);
  }
}
