// PlayerReach: a trigger volume that puts controls on screen only while the player stands in it, so a
// control shows within reach of what it works on and not from across the yard. `shows` come up as
// he walks in and go as he walks out (DOOR at a door). `keepsBack` are held off the screen while he
// is out of reach: one that the game brings up meanwhile (CUT once the glass is taken) appears when
// he comes within reach of the rope, and goes again when he leaves. Depends on engine/core, physics.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

class PlayerReach : public hh::Component {
 public:
  std::vector<hh::Ref<hh::GameObject>> shows;
  std::vector<hh::Ref<hh::GameObject>> keepsBack;

  template <class V>
  void Fields(V& v) {
    v("shows", shows);
    v("keepsBack", keepsBack);
  }

  void OnTriggerEnter(hh::Collider& other) override;
  void OnTriggerExit(hh::Collider& other) override;
  // After the frame's steps, before drawing: nothing out of reach is seen or pressed.
  void OnLateUpdate() override;

 private:
  void HoldBack();

  bool inside_ = false;
  std::vector<bool> asked_;  // by keepsBack index: the game has shown it while out of reach
};
