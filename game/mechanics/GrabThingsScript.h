// GrabThingsScript: sits on a grabbable item and raises GrabMe while the player stands in the item's
// trigger volume. Depends on engine/core and engine/physics.
#pragma once

#include "engine/core/component.h"

class GrabThingsScript : public hh::Component {
 public:
  bool GrabMe = false;
  bool check = false;  // pairs each raise of GrabMe with one clear

  template <class V>
  void Fields(V& v) {
    v("GrabMe", GrabMe);
  }

  void OnTriggerStay(hh::Collider& other) override;
  void OnTriggerExit(hh::Collider& other) override;
};
