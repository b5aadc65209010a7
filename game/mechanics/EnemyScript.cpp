/*
 * Decides the enemy's state, speed and animation from distance tests in OnUpdate, while the
 * repeating SetDestination steers the agent during a chase. lastHeard_ links the two: OnUpdate
 * writes it inside the chase radius, SetDestination heads for it, and StillComing clears it when
 * the chase is over. CatchPlayer stops this loop by raising PlayerCaptured, and Wait then shows
 * the complete or failed panel. State changes reach the listeners in OnLateUpdate, after the
 * frame's decision.
 */
#include "game/mechanics/EnemyScript.h"

#include "engine/anim/animation.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/tween/tween.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"

#include <utility>

namespace {

constexpr float kPatrolSpeed = 2.0f;
constexpr float kChaseSpeed = 3.5f;
constexpr float kWaypointReach = 0.6f;  // world units
constexpr float kCatchTimeScale = 0.4f;
constexpr float kShakeStep = 0.005f;  // seconds between shake steps
constexpr int kLevelWithWideChase = 1;
constexpr float kWideChaseRadius = 30.0f;
constexpr int kLevelWonByCatch = 4;

}  // namespace

void EnemyScript::OnCreate() {
  if (!Instance) Instance = this;
}

void EnemyScript::OnStart() {
  waypoints.clear();
  for (hh::GameObject* way : runtime().FindAllWithTag("Way")) waypoints.emplace_back(way);
  anim = gameObject().GetComponent<hh::Animator>();
  agent = gameObject().GetComponent<hh::NavAgent>();
  // The first tick comes after 0.3 s, then one every decisionDelay seconds, so a chasing agent may
  // head for a spot that old although lastHeard_ is renewed each frame.
  InvokeRepeating(&EnemyScript::SetDestination, 0.3f, decisionDelay);
  if (currentState == EnemyStates::Patrolling && !waypoints.empty())
    agent->SetDestination(waypoints[static_cast<size_t>(currentWaypoint)]->transform().Position());
  if (GameManager::instance->LevelSelected == kLevelWithWideChase) AreaToChase = kWideChaseRadius;
}

void EnemyScript::OnUpdate() {
  if (!EnemyAlive) {
    anim->SetTrigger("dead");
    return;
  }
  if (PlayerCaptured) return;
  // A declined offer leaves the keeper behind the failed panel: the level has had its one end.
  if (UIManager::Instance && UIManager::Instance->LevelEnded()) return;
  // An enemy without waypoints neither chases nor catches, since the distance tests come after
  // this return. It also keeps the indexing and the modulo below off an empty list.
  if (waypoints.empty()) {
    hh::Log::Info("Player Have no WayPoints");
    SoundCheck = false;
    return;
  }
  const float d = hh::Distance(transform().Position(), objectToChase->transform().Position());
  // The order of the tests matters: StillComing runs only beyond the chase radius, and when it
  // returns false it has already cleared lastHeard_, so the next branch can resume the patrol.
  // With radii 10 and 2, a distance of 12 goes on or gives up, 6 chases and 1.5 catches.
  if (d > AreaToChase && StillComing()) {
    SoundCheck = true;
    anim->SetTrigger("run");
    agent->speed = kChaseSpeed;
  } else if (d > AreaToChase) {
    currentState = EnemyStates::Patrolling;
    agent->speed = kPatrolSpeed;
    anim->SetTrigger("walk");
    SetDestination();
    SoundCheck = false;
  } else if (d > AreaToCatch) {
    SoundCheck = true;
    currentState = EnemyStates::Chasing;
    lastHeard_ = objectToChase->transform().Position();
    anim->SetTrigger("run");
    agent->speed = kChaseSpeed;
  } else if (!UpdateCheck) {
    CatchPlayer();
  }
  // Chasing and Catch set their own destination; without this return the agent would be sent back
  // to its waypoint every frame.
  if (currentState != EnemyStates::Patrolling) return;
  hh::Transform& way = waypoints[static_cast<size_t>(currentWaypoint)]->transform();
  if (hh::Distance(transform().Position(), way.Position()) <= kWaypointReach) {
    hh::Log::Info("current WayPoint up");
    // With four waypoints, index 3 becomes (3 + 1) % 4 = 0 and the loop starts again.
    currentWaypoint = (currentWaypoint + 1) % static_cast<int32_t>(waypoints.size());
  }
  agent->SetDestination(waypoints[static_cast<size_t>(currentWaypoint)]->transform().Position());
}

// While chasing it makes for where it last heard the player: inside the chase radius that is where
// the player stands now.
void EnemyScript::SetDestination() {
  if (currentState == EnemyStates::Chasing) {
    agent->SetDestination(lastHeard_ ? *lastHeard_ : objectToChase->transform().Position());
    return;
  }
  // In the other states the tick only freezes the rigidbody; patrol destinations come from
  // OnUpdate.
  enemy->constraints = hh::Freeze::All;
}

bool EnemyScript::StillComing() {
  if (currentState == EnemyStates::Chasing && lastHeard_ && agent->HasPath() &&
      hh::Distance(transform().Position(), *lastHeard_) > kWaypointReach)
    return true;
  lastHeard_.reset();  // there, or no way there: the player is given up
  return false;
}

void EnemyScript::FaceTarget() {
  hh::Vec3 direction = hh::Normalized(objectToChase->transform().Position() - transform().Position());
  direction.y = 0;
  const hh::Quat target = hh::LookRotation(direction, hh::kUp);
  // The factor reaches 1 for any frame of 1 ms or longer, so the turn is finished in this single
  // call: at 0.016 s it is 16, clamped to 1.
  transform().SetRotation(hh::Slerp(transform().Rotation(), target, hh::Clamp01(1000.0f * time().Delta())));
}

void EnemyScript::CatchPlayer() {
  if (SoundManager* sound = AudioClipsSource::Instance ? Singleton<SoundManager>::Instance(runtime()) : nullptr) {
    sound->StopBackgroundMusic(AudioClipsSource::Instance->GamePlayClip);
    sound->PlayEffect(AudioClipsSource::Instance->Catch);
  }
  FaceTarget();
  GamePlayHandler& level = *GamePlayHandler::instance;
  level.PlayerControlsUI->SetActive(false);
  // The quaternion components are used as degrees, so this turn stays below one degree per axis.
  hh::Transform& playerHead = *level.Player->transform().GetChild(0);
  const hh::Quat enemyRotation = level.Enemy->transform().Rotation();
  level.Enemy->transform().Rotate({enemyRotation.x, -playerHead.Rotation().y, enemyRotation.z});
  anim->SetTrigger("attack");
  DeadCam->transform().SetPosition(playerHead.Position() + hh::Vec3(-0.5f, 0, 0.5f));
  DeadCam->transform().SetRotation(playerHead.Rotation());
  agent->SetDestination(transform().Position());
  // Slowed before ShakeIt, whose shakeTime is game time: the default 1 s shake lasts 1 / 0.4 = 2.5
  // s of real time, well within the 5.5 s that Wait takes.
  time().SetScale(kCatchTimeScale);
  // PlayerCaptured ends OnUpdate early from the next frame on, and UpdateCheck guards the branch
  // that leads here, so one catch is not repeated.
  UpdateCheck = true;
  PlayerCaptured = true;
  ShakeIt();
  hh::Log::Info("Catched");
  currentState = EnemyStates::Catch;
  DeadCam->SetActive(true);
  DeadCam->transform().LookAt(transform().GetChild(2)->Position());
  StartSequence(Wait());
}

hh::Sequence EnemyScript::Wait() {
  agent->SetDestination(transform().Position());
  co_await hh::WaitRealtime(3.0);
  co_await hh::WaitRealtime(2.5);
  // FinalChck raises lvl8check at level index 4 once the player reaches the finish with an item. A
  // catch after that wins; a catch before it, or on another level, loses.
  if (GamePlayHandler::instance->lvl8check && GameManager::instance->LevelSelected == kLevelWonByCatch)
    UIManager::Instance->OnLevelCompletePannelShow();
  else
    UIManager::Instance->OnLevelFailedPannelShow();
}

void EnemyScript::ShakeIt() {
  // Saved before the first step, because StopCameraShaking puts the camera back here after the
  // offsets have added up.
  cameraInitialPosition = mainCamera->transform().Position();
  InvokeRepeating(&EnemyScript::StartCameraShaking, 0.0f, kShakeStep);
  Invoke(&EnemyScript::StopCameraShaking, shakeTime);
}

void EnemyScript::StartCameraShaking() {
  // Offsets accumulate from step to step: a random walk, not jitter around the saved point.
  const float r1 = hh::Random::Value();
  const float r2 = hh::Random::Value();
  const float m = shakeMagnetude;
  hh::Transform& camera = mainCamera->transform();
  const hh::Vec3 p = camera.Position();
  // A random value of 0 moves the axis by -m, 0.5 leaves it and 1 moves it by +m; z is kept.
  camera.SetPosition({p.x + (2 * r1 * m - m), p.y + (2 * r2 * m - m), p.z});
}

void EnemyScript::StopCameraShaking() {
  CancelInvoke(&EnemyScript::StartCameraShaking);
  mainCamera->transform().SetPosition(cameraInitialPosition);
}

void EnemyScript::AddStateListener(hh::Component& owner, StateListener listener) {
  stateListeners.Add(owner, std::move(listener));
}

void EnemyScript::OnLateUpdate() {
  if (currentState == toldState) return;
  // toldState is brought up to date before the listeners run, and only the frame's final state
  // counts: a change that is undone within the same frame is not reported.
  const EnemyStates from = std::exchange(toldState, currentState);
  stateListeners.Tell(from, currentState);
}

void EnemyScript::setEnmeyDes() { agent->SetDestination(transform().Position()); }

void EnemyScript::ClownDie() { StartSequence(clowndie()); }

hh::Sequence EnemyScript::clowndie() { co_await hh::Wait(2.0); }

void EnemyScript::StartEndCamAnim() { StartSequence(EndCamAnim()); }

// Waits and scale tweens run on real time, so the slow motion does not stretch them: half speed
// begins after 2.5 s and full speed returns 2 + 1 = 3 s later.
hh::Sequence EnemyScript::EndCamAnim() {
  co_await hh::WaitRealtime(2.5);
  time().SetScale(0.5f);
  hh::Tween::ScaleTo(flame.Get(), 0.1f, 0.01f).SetRealtime();
  shootfire->SetActive(true);
  shootfire->GetComponent<hh::Animation>()->Play();
  hh::Tween::ScaleTo(flame.Get(), 0.0f, 0.25f).SetRealtime();
  co_await hh::WaitRealtime(2.0);
  ShakeIt();
  hh::Tween::ScaleTo(BluerImage.Get(), 1.0f, 0.25f).SetRealtime();
  hh::Tween::ScaleTo(BluerImage.Get(), 0.0f, 0.25f).SetRealtime();
  co_await hh::WaitRealtime(1.0);
  time().SetScale(1.0f);
}
