// Level: one row of the level table that GamePlayHandler holds; a plain record filled by the scene,
// with no behaviour. Transform references are object references whose world transforms are read; an
// empty reference means the level has no such thing. Depends on engine/core.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

class Level {
 public:
  hh::Ref<hh::GameObject> Playerpos;
  hh::Ref<hh::GameObject> EnemyPos;
  std::string Objective;
  hh::Ref<hh::GameObject> SafePlace;
  std::vector<hh::Ref<hh::GameObject>> ParticalPlace;
  hh::Ref<hh::GameObject> Waypoints;
  float Time = 0;  // seconds
  std::vector<hh::Ref<hh::GameObject>> LevelItems;

  template <class V>
  void Fields(V& v) {
    v("Playerpos", Playerpos);
    v("EnemyPos", EnemyPos);
    v("Objective", Objective);
    v("SafePlace", SafePlace);
    v("ParticalPlace", ParticalPlace);
    v("Waypoints", Waypoints);
    v("Time", Time);
    v("LevelItems", LevelItems);
  }
};
