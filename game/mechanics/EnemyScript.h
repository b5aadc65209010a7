// EnemyScript: the level's enemy. Patrols a loop of "Way" waypoints with its navigation agent,
// chases the player inside AreaToChase and catches him inside AreaToCatch; the catch freezes the
// controls, cuts to a close-up camera, slows time, shakes the camera and ends the level 5.5 s of real
// time later. A chase that the way round a wall leads out of the chase radius goes on to where the
// player was last heard and gives up there: the enemy is always walking its loop or coming for the
// player, never stuck between the two.
// Depends on engine/core, nav, physics, anim, render, game/audio, game/core, game/gameplay.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/owned_listeners.h"
#include "engine/math/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/field_reader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

enum class EnemyStates : int32_t { Patrolling = 0, Chasing = 1, Catch = 2, Idle = 3 };

class EnemyScript : public hh::Component {
 public:
  static inline hh::Ref<EnemyScript> Instance;

  float shakeMagnetude = 0.05f;  // world units per shake step and axis
  float shakeTime = 1.0f;        // game seconds
  hh::Ref<hh::Camera> mainCamera;
  hh::Ref<hh::GameObject> shootfire;
  hh::Ref<hh::GameObject> flame;
  hh::Ref<hh::GameObject> BluerImage;
  bool PlayerCaptured = false;
  bool EnemyAlive = true;
  int32_t currentWaypoint = 0;
  EnemyStates state = EnemyStates::Patrolling;
  bool UpdateCheck = false;
  bool SoundCheck = false;
  hh::Ref<hh::GameObject> DeadCam;
  hh::Ref<hh::GameObject> Bullet;

  template <class V>
  void Fields(V& v) {
    v("AreaToChase", AreaToChase);
    v("AreaToCatch", AreaToCatch);
    v("enemy", enemy);
    v("decisionDelay", decisionDelay);
    v("objectToChase", objectToChase);
    v("shakeMagnetude", shakeMagnetude);
    v("shakeTime", shakeTime);
    v("mainCamera", mainCamera);
    v("shootfire", shootfire);
    v("flame", flame);
    v("BluerImage", BluerImage);
    v("EnemyAlive", EnemyAlive);
    v("currentWaypoint", currentWaypoint);
    v("state", state);
    v("DeadCam", DeadCam);
    v("Bullet", Bullet);
  }

  // Read-only views for whoever watches the keeper (its cues, the automated player).
  float ChaseRadius() const { return AreaToChase; }
  float CatchRadius() const { return AreaToCatch; }
  EnemyStates CurrentState() const { return currentState; }
  const std::vector<hh::Ref<hh::GameObject>>& Waypoints() const { return waypoints; }

  // Told once after each frame in which the keeper's state changed (Patrolling to Chasing when it
  // hears the player, back when it gives up, Catch), for sounds and screen cues. A listener lives as
  // long as its owner: once the owner is destroyed it is dropped.
  using StateListener = std::function<void(EnemyStates from, EnemyStates to)>;
  void AddStateListener(hh::Component& owner, StateListener listener);
  void OnLateUpdate() override;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void ShakeIt();
  void setEnmeyDes();
  void ClownDie();
  // Reached by name from animation events; nothing in the code starts them.
  void StartEndCamAnim();
  void FadeIIn() {}
  void FadeOOut() {}
  void TaskLvl7() {}

 private:
  void SetDestination();
  void FaceTarget();
  void CatchPlayer();
  void StartCameraShaking();
  void StopCameraShaking();
  hh::Sequence Wait();
  hh::Sequence EndCamAnim();
  hh::Sequence clowndie();
  // Out of hearing in a chase: still on its way to where it last heard the player.
  bool StillComing();

  hh::Ref<hh::NavAgent> agent;
  float AreaToChase = 0;  // world units
  float AreaToCatch = 0;  // world units
  hh::Ref<hh::Rigidbody> enemy;
  float decisionDelay = 1.0f;  // seconds between scheduled re-targetings
  hh::Ref<hh::GameObject> objectToChase;
  std::vector<hh::Ref<hh::GameObject>> waypoints;
  hh::Vec3 cameraInitialPosition{0, 0, 0};
  hh::Ref<hh::Animator> anim;
  EnemyStates currentState = EnemyStates::Patrolling;
  std::optional<hh::Vec3> lastHeard_;  // where the chased player was last within the chase radius
  EnemyStates toldState = EnemyStates::Patrolling;  // the state listeners last heard of
  hh::OwnedListeners<EnemyStates, EnemyStates> stateListeners;
};

HH_ENUM(EnemyStates, {"Patrolling", EnemyStates::Patrolling}, {"Chasing", EnemyStates::Chasing},
        {"Catch", EnemyStates::Catch}, {"Idle", EnemyStates::Idle})
