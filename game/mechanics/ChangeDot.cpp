/*
 * Turns what the camera is pointing at into reticle colour and button visibility, and plays the
 * photo that wins the level. OnUpdate repeats the ray test each time and leaves by one of three
 * ways: nothing hit, an interactable hit, or some other object hit. TakeShot is separate from that
 * loop: it starts the wait sequence, which ends by opening UIManager's level-complete panel.
 */
#include "game/mechanics/ChangeDot.h"

#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/EnemyScript.h"

namespace {

constexpr int kPhotoLevel = 0;
constexpr int32_t kPhotoLevelRay = 15;
constexpr int kPhotoImageSiblingIndex = 14;  // drawn above the lower-indexed siblings
constexpr hh::Color kWhite{1, 1, 1, 1};
constexpr hh::Color kRed{1, 0, 0, 1};

}  // namespace

void ChangeDot::OnStart() {
  if (GameManager::instance->LevelSelected != kPhotoLevel) return;
  PhotoImage->SetActive(true);
  // On level index 0 this replaces the ray length set in the scene; other levels keep theirs.
  rayLength = kPhotoLevelRay;
}

void ChangeDot::OnUpdate() {
  hh::Camera* camera = hh::Camera::Main(runtime());
  if (!camera) return;  // nothing to aim from
  const hh::Transform& view = camera->transform();
  auto hit = runtime().physics().Raycast(view.Position(), view.Forward(), static_cast<float>(rayLength));
  if (!hit) {
    PhotoButton->SetActive(false);
    DoorButton->SetActive(false);
    cross->color = kWhite;
    return;
  }
  hh::GameObject& target = *hit->gameObject;
  // The tag alone is not enough: the handler's camcheck must also be set before the enemy counts
  // as a photo target.
  const bool enemyInAim = target.CompareTag("Enemy") && GamePlayHandler::instance->camcheck;
  const bool photoPressed = runtime().input().GetButtonDown("Photo");
  if (enemyInAim) {
    PhotoButton->SetActive(true);
    if (photoPressed) hh::Log::Info("Enemy CrossPlatform");
  }
  if (target.Layer() == runtime().layers().NameToLayer("Interactable")) {
    hh::Log::Debug(target.Name() + "In check");
    cross->color = kRed;
    if (enemyInAim) {
      PhotoButton->SetActive(true);
      if (photoPressed) {
        PhotoCam->SetActive(true);
        PhotoImage->SetActive(true);
        hh::Log::Info("Enemy CrossPlatform");
      }
    } else {
      PhotoButton->SetActive(false);
    }
    return;
  }
  // Reached by hits off the Interactable layer, and it hides the control even if the enemy branch
  // above has just shown it. The control therefore stays up only for an enemy that is also on that
  // layer.
  PhotoButton->SetActive(false);
  hh::Log::Debug(target.Name() + "Out check");
  cross->color = kWhite;
}

void ChangeDot::TakeShot() {
  if (SoundManager* sound = AudioClipsSource::Instance ? Singleton<SoundManager>::Instance(runtime()) : nullptr)
    sound->PlayEffect(AudioClipsSource::Instance->CameraClick);
  EnemyScript::Instance->setEnmeyDes();
  PhotoImage->transform().SetSiblingIndex(kPhotoImageSiblingIndex);
  StartSequence(wait());
}

void ChangeDot::Waitfor() { flashlight->SetActive(true); }

hh::Sequence ChangeDot::wait() {
  // Real-time waits: the game is frozen during the flash.
  time().SetScale(0);
  flashlight->SetActive(true);
  co_await hh::WaitRealtime(0.2);
  PhotoImage->transform().GetChild(1)->gameObject().SetActive(true);
  PhotoImage->transform().GetChild(0)->gameObject().SetActive(false);
  PhotoCam->SetActive(false);
  flashlight->SetActive(false);
  co_await hh::WaitRealtime(0.2);
  flashlight->SetActive(true);
  co_await hh::WaitRealtime(0.2);
  flashlight->SetActive(false);
  // Game time must run again before the shrink, because that tween is not set to real time and
  // would stand still at scale 0. The flash has taken 0.6 s by now (on, off, on, 0.2 s each), and
  // the 1.5 s wait below leaves room for the 0.4 s shrink before the level completes.
  time().SetScale(1);
  hh::Tween::ScaleTo(PhotoImage.Get(), 0.0f, 0.4f).SetEase(hh::Ease::InBounce);
  co_await hh::WaitRealtime(1.5);
  UIManager::Instance->OnLevelCompletePannelShow();
}
