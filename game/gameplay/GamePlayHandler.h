// Minimal: grows with level play
// GamePlayHandler: the gameplay scene's level controller. Holds the level table and the level-wide
// flags that the level mechanics set and read. Depends on engine/core and game/core (the level index).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/gameplay/Level.h"

#include <vector>

class GamePlayHandler : public hh::Component {
 public:
  static inline hh::Ref<GamePlayHandler> instance;

  hh::Ref<hh::GameObject> Player;
  hh::Ref<hh::GameObject> Enemy;
  hh::Ref<hh::GameObject> PlayerControlsUI;
  std::vector<Level> GameLevels;
  bool itemCheck = false;
  bool camcheck = false;
  bool lvl8check = false;
  int itemsCount = 0;
  hh::Ref<hh::GameObject> Partical;

  template <class V>
  void Fields(V& v) {
    v("Player", Player);
    v("Enemy", Enemy);
    v("PlayerControlsUI", PlayerControlsUI);
    v("GameLevels", GameLevels);
    v("Partical", Partical);
  }

  void OnCreate() override;
  void DeactivePartical();
  // The row of GameLevels at the game manager's level index.
  Level& CurrentLevel();
};
