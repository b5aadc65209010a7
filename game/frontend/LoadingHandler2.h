// LoadingHandler2: the controller of the "Loading2" scene, the loading screen between the main menu
// and level selection and between level selection (or the next-level button) and play. The game
// manager's sceneloadinngCheck picks the way: set, it is cleared and "LevelSelection" is loaded in
// the background after 3 s of real time; clear, "GamePlay" is loaded at once. The bar's fill is only
// a visual. Depends on engine/core, engine/ui, engine/tween, game/core.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/ui/slider.h"

class GameData;

class LoadingHandler2 : public hh::Component {
 public:
  static constexpr float kBarFull = 100;
  static constexpr float kToLevelSelectionSeconds = 3;  // bar fill (game time) and wait (real time)
  static constexpr float kToGamePlaySeconds = 0.5f;     // bar fill, game time

  GameData* Gdata = nullptr;  // held
  hh::Ref<hh::Slider> loadingbar;

  template <class V>
  void Fields(V& v) {
    v("Gdata", Gdata);
    v("loadingbar", loadingbar);
  }

  void OnStart() override;

 private:
  hh::Sequence LoadLevelSelectionScene();
  hh::Sequence LoadGameplayScene();
  void FillBar(float seconds);
};
