/*
 * Trigger contact arms a grab, the button press carries it out, and a countdown decides when the
 * level's item task is done. OnTriggerStay sets grabItem and GrabObj together; OnTriggerExit
 * clears only the flag, so GrabObj may be used for a grab only while grabItem is true. GrabItem
 * spends that flag and updates the shared GamePlayHandler. OnStart has to run first, because it
 * takes the countdown from the current level.
 */
#include "game/mechanics/PlayerManager.h"

#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/ui/raw_image.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/CatalogueEffect.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/mechanics/CutRope.h"
#include "game/mechanics/GrabThingsScript.h"
#include "game/mechanics/ThrowObject.h"
#include "game/mechanics/rotator.h"

namespace {

constexpr int kLevelWithHands = 5;
constexpr int kLevelWithFlame = 7;
constexpr int kLevelKeepingItemTask = 2;
constexpr int kLevelNeedingRopeCut = 5;
const hh::Vec3 kHeldFlamePosition{0.38f, -0.5120001f, 1.09f};  // world position, as designed

int LevelIndex() { return GameManager::instance->LevelSelected; }

}  // namespace

void PlayerManager::OnStart() {
  grabItem = false;
  // Counted once here; grabs lower this number and leave LevelItems as it is. With three items it
  // runs 3, 2, 1, 0.
  itemToSteal = static_cast<int32_t>(GamePlayHandler::instance->CurrentLevel().LevelItems.size());
  if (LevelIndex() == kLevelWithHands) Hands->SetActive(true);
  if (LevelIndex() == kLevelWithFlame) Flame->SetActive(true);
}

void PlayerManager::OnTriggerStay(hh::Collider& other) {
  hh::GameObject& item = other.gameObject();
  if (!item.CompareTag("itemstoGrab")) return;
  hh::Log::Debug("item available");
  // Tested on every stay call, so an item flagged while the player already stands in its trigger
  // is still offered.
  if (!item.GetComponent<GrabThingsScript>()->GrabMe) return;
  Check = 2;
  hh::Log::Info("ready to Steal item");
  grabItem = true;
  GrabButton->SetActive(true);
  GrabObj = &item;
}

void PlayerManager::OnTriggerExit(hh::Collider& other) {
  if (!other.gameObject().CompareTag("itemstoGrab")) return;
  grabItem = false;
  if (GrabButton) GrabButton->SetActive(false);  // the control may be gone already when the scene ends
}

void PlayerManager::GrabItem() {
  GamePlayHandler& level = *GamePlayHandler::instance;
  // On a level without items the countdown starts at 0, so without this return the first press
  // would pass the zero test below and mark the task done.
  if (level.CurrentLevel().LevelItems.empty()) return;
  if (grabItem) {
    hh::GameObject& item = *GrabObj;
    const std::string& name = item.Name();
    if (name == "Camera") {
      level.camcheck = true;
      item.GetComponent<rotator>()->SetEnabled(false);
      item.GetComponent<hh::SphereCollider>()->SetEnabled(false);
      LastScene->SetActive(true);
      CamImage->transform().GetChild(0)->gameObject().SetActive(true);
      CamImage->GetComponent<hh::RawImage>()->SetEnabled(true);
      PhotoCam->SetActive(true);
      // Needs GrabObj still set to the camera; the item is placed in the hand first and hidden
      // further down.
      SetItemPosition();
    } else if (name == "Glas") {
      CutRope::instance->MYGlass->SetActive(true);
      RopCutButton->SetActive(true);
    } else if (name == "Flame") {
      item.transform().SetParent(level.Player->transform().GetChild(0), true);
      item.transform().SetPosition(kHeldFlamePosition);
      item.transform().Rotate({180.0f, 0, 0});
    }
    // The flame stays visible in the player's hand; every other item leaves the scene.
    if (name != "Flame") item.SetActive(false);
    hh::Log::Info("item Grabbed");
    PlayCatalogueEffect(runtime(), &AudioClipsSource::grab);
    // A second press takes nothing until OnTriggerStay arms the grab again, so one item is not
    // counted twice.
    grabItem = false;
    --itemToSteal;
    GrabButton->SetActive(false);
    ++level.itemsCount;
    level.DeactivePartical();
  }
  // At zero, level 2 leaves itemCheck as it was, level 5 ends with false because the rope must
  // still be cut, and other levels get true.
  if (itemToSteal == 0) {
    if (LevelIndex() != kLevelKeepingItemTask) level.itemCheck = true;
    if (LevelIndex() == kLevelNeedingRopeCut) level.itemCheck = false;
  }
}

void PlayerManager::SetItemPosition() {
  hh::Transform& hand = *GamePlayHandler::instance->Player->transform().GetChild(0)->GetChild(0);
  hh::GameObject& item = *GrabObj;
  item.transform().SetPosition(hand.Position());
  item.transform().SetRotation(hand.Rotation());
  item.transform().SetParent(&hand, true);
  // Without the tag both trigger handlers ignore the item, so the carried camera is not offered
  // again.
  item.SetTag("Untagged");
  item.GetComponent<GrabThingsScript>()->SetEnabled(false);
}

// Only a flame in the hand is thrown: one still on its stand, or already in flight, stays on its way.
void PlayerManager::HitThrowObject() {
  // The empty reference is ruled out first, since the second test dereferences Flame.
  if (!Flame || !GrabThingsScript::CarriedByPlayer(*Flame)) return;
  Flame->GetComponent<ThrowObject>()->Throw(transform().Forward() * speed);
}
