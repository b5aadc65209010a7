// GrabThingsScript: sits on a grabbable item and raises GrabMe while the player stands in the item's
// trigger volume. An item the player already carries (the flame in the hand) is never flagged again,
// so the grab button does not come back for it. Depends on engine/core and engine/physics.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class GrabThingsScript : public hh::Component {
 public:
  bool GrabMe = false;
  bool check = false;  // pairs each raise of GrabMe with one clear

  template <class V>
  void Fields(V& v) {
    v("GrabMe", GrabMe);
  }

  // True when the object hangs anywhere below an object tagged "Player".
  static bool CarriedByPlayer(const hh::GameObject& object);

  void OnFixedUpdate() override;
  void OnTriggerStay(hh::Collider& other) override;
  void OnTriggerExit(hh::Collider& other) override;
};
