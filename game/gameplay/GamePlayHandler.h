// GamePlayHandler: the "GamePlay" scene's level controller. On its first frame it sets up the level
// at the game manager's index from the level table (enemy, waypoints, safe place, items), plays the
// level's intro through its cut-scene camera, then shows the controls, places the player and starts
// the timer object. It carries the level-wide flags that the mechanics set and read.
// Depends on engine/core and game/core (the level index, pause, placement hooks).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/GameData.h"
#include "game/gameplay/Level.h"

class GamePlayHandler : public hh::Component {
 public:
  static inline hh::Ref<GamePlayHandler> instance;

  hh::Ref<hh::GameObject> Player;
  hh::Ref<hh::GameObject> Enemy;
  hh::Ref<hh::GameObject> PlayerControlsUI;
  hh::Ref<hh::GameObject> SafePlace;
  std::vector<Level> GameLevels;
  std::vector<hh::Ref<hh::GameObject>> CutCams;  // by level index
  bool itemCheck = false;
  bool camcheck = false;
  bool lvl8check = false;
  int32_t itemsCount = 0;
  hh::Ref<hh::GameObject> Timer;
  hh::Ref<hh::GameObject> Partical;
  GameData* Gdata = nullptr;  // held for the scene's wiring

  template <class V>
  void Fields(V& v) {
    v("Player", Player);
    v("Enemy", Enemy);
    v("PlayerControlsUI", PlayerControlsUI);
    v("SafePlace", SafePlace);
    v("GameLevels", GameLevels);
    v("CutCams", CutCams);
    v("Timer", Timer);
    v("Partical", Partical);
    v("Gdata", Gdata);
  }

  void OnCreate() override;
  void OnStart() override;

  void EnemyActive();
  void ActiveSafePlace();
  void ActiveItems();
  void ActiveCutCams();
  void DisactiveCutCams();
  void ActivePlayer();
  void ActivePartical();
  void DeactivePartical();

  // The row of GameLevels at the game manager's level index.
  Level& CurrentLevel();
  float CinematicLength() const { return cinematicLength; }

 private:
  hh::Sequence PlayCinematic();
  void SetCutCamActive(bool active);

  float cinematicLength = 0;  // seconds of game time
};
