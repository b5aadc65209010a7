/*
 * Rotates a set of doors to their open positions, quickly when an object tagged "Enemy" enters the
 * trigger and more slowly through the opendoors toggle. Both go through OpenAll; check remembers
 * the toggle's side, with 0 meaning that the next call opens.
 */
#include "game/mechanics/OpenRespectiveDoor.h"

#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/tween/tween.h"

namespace {

constexpr float kEnemyOpenSeconds = 0.5f;
constexpr float kToggleSeconds = 1.5f;

}  // namespace

void OpenRespectiveDoor::OnTriggerEnter(hh::Collider& other) {
  if (other.gameObject().CompareTag("Enemy")) OpenDoorForEnemy();
}

void OpenRespectiveDoor::OpenDoorForEnemy() { OpenAll(kEnemyOpenSeconds); }

void OpenRespectiveDoor::opendoors() {
  if (check != 0) {
    check = 0;
    // Only the first door closes; the others stay where they are.
    if (!Doors.empty()) hh::Tween::LocalRotateTo(Doors[0].Get(), DoorClosePositions, kToggleSeconds);
    return;
  }
  hh::Log::Info("check ho rha h?");
  OpenAll(kToggleSeconds);
  check = 1;
}

void OpenRespectiveDoor::OpenAll(float seconds) {
  if (DoorOpenPositions.size() < Doors.size())
    hh::Log::Error("OpenRespectiveDoor on '" + gameObject().Name() + "' lacks open rotations for some doors");
  // Stops at the shorter list, so doors that have a rotation still open after the error is logged.
  for (size_t i = 0; i < Doors.size() && i < DoorOpenPositions.size(); ++i)
    hh::Tween::LocalRotateTo(Doors[i].Get(), DoorOpenPositions[i], seconds);
}
