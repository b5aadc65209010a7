#include "game/mechanics/ThrowObject.h"

#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/tween/tween.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/mechanics/GrabThingsScript.h"

void ThrowObject::OnStart() {
  CarKeys->SetActive(false);
  FireButton->SetActive(true);
  rigidbody = gameObject().GetComponent<hh::Rigidbody>();
}

void ThrowObject::Throw(hh::Vec3 force) {
  // Released, it flies on its own: the player turning or walking on must not carry it along.
  if (hh::Transform* holder = transform().Parent()) {
    holder_ = &holder->gameObject();
    transform().SetParent(nullptr, true);
  }
  rigidbody->isKinematic = false;
  rigidbody->useGravity = true;
  // Carried, the body took on the hand's motion (a turn of the head swings it); the throw alone moves it.
  rigidbody->SetVelocity(hh::Vec3(0));
  rigidbody->AddForce(force);
  StartSequence(ComeBackIfLost(++throws_));
}

// A throw that meets nothing (high over the fence, off the plot) would fall for ever and leave the
// level without its flame: it comes back to the hand as a miss does.
hh::Sequence ThrowObject::ComeBackIfLost(int throwNumber) {
  co_await hh::WaitRealtime(kLostAfter);
  if (throwNumber == throws_ && holder_ && !rigidbody->isKinematic) StartSequence(wait());
}

void ThrowObject::OnTriggerEnter(hh::Collider& other) {
  if (other.gameObject().CompareTag("Enemy")) {
    hh::Log::Info("****************************Hit  ******");
    StartSequence(WaitForWin());
  } else {
    StartSequence(wait());
  }
}

hh::Sequence ThrowObject::wait() {
  co_await hh::WaitRealtime(1.5);
  rigidbody->isKinematic = true;
  rigidbody->useGravity = false;
  if (holder_) transform().SetParent(&holder_->transform(), true);  // back to the hand it left
  holder_.Reset();
  // The holding point is in the player's hand. Until the player takes the object it has no place
  // there: a brush by the player arriving beside its stand leaves it on the stand.
  if (GrabThingsScript::CarriedByPlayer(gameObject())) {
    transform().SetPosition(refObject->transform().Position());
    transform().SetRotation(refObject->transform().Rotation());
  }
  gameObject().SetActive(true);
  hh::Log::Info("Retuen position");
}

hh::Sequence ThrowObject::WaitForWin() {
  co_await hh::WaitRealtime(2.0);
  const hh::Transform& enemy = GamePlayHandler::instance->Enemy->transform();
  EnemyFire->transform().SetPosition(enemy.Position());
  EnemyFire->transform().SetRotation(enemy.Rotation());
  EnemyFire->SetActive(true);
  co_await hh::WaitRealtime(0.1);
  GamePlayHandler::instance->Enemy->SetActive(false);
  co_await hh::WaitRealtime(2.0);
  FireButton->SetActive(false);
  CarKeys->transform().SetPosition(EnemyFire->transform().Position() + hh::Vec3(0, 2, 0));
  co_await hh::WaitRealtime(5.0);
  hh::Tween::ScaleTo(EnemyFire.Get(), 0.0f, 1.0f);
  co_await hh::WaitRealtime(1.5);
  EnemyFire->SetActive(false);
  co_await hh::WaitRealtime(1.5);
  CarKeys->SetActive(true);
  gameObject().SetActive(false);
}
