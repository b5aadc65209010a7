// ShutDoor: the doorway's collider, standing while the door is shut. It sits in the door's opening
// and blocks the player while every leaf of the door is within a few degrees of shut; once a leaf
// has swung open (for the keeper, or by the DOOR control) the way is clear. The leaf itself never
// collides, so a door standing open is no wall across a hall the navigation mesh knows nothing of.
// Depends on engine/core, engine/physics.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

class ShutDoor : public hh::Component {
 public:
  static constexpr float kOpenAbove = 30.0f;  // degrees a leaf has turned from shut when the way is clear

  std::vector<hh::Ref<hh::GameObject>> leaves;  // the hinges the door's leaves turn on

  template <class V>
  void Fields(V& v) {
    v("leaves", leaves);
  }

  void OnStart() override;
  // Before the frame's physics step runs, so the doorway is as the leaves stand now.
  void OnFixedUpdate() override;
};
