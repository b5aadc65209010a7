// GameplayArena: a small walled yard built in code as a stand-in gameplay scene, so level play and
// the mechanics can be driven headless and looked at in a window before the real map exists. It
// holds what the level controller, the panels and the mechanics expect: floor and walls on the
// navigation mesh, cover, the player (controller, first-person walking, head camera, hand point),
// the enemy with a waypoint loop per level, items, the finish volume, cut-scene cameras, the timer,
// the typewriter, every panel and the on-screen controls under the scripts' control names.
// Level indices 1 (reach the finish) and 6 (steal and reach the finish) play to a win; every index
// can be lost. Depends on engine/core, render, physics, nav, anim, ui, input and game/gameplay,
// game/mechanics.
#pragma once

#include <string>

#include "engine/core/scene.h"

class GameplayArena {
 public:
  static constexpr const char* kSceneName = "Arena";

  // Fills the scene being built; always succeeds.
  static bool Build(hh::Scene& scene);
  // Registers Build under `name` ("GamePlay" stands the arena in for the real map).
  static void Register(const std::string& name = kSceneName);
};
