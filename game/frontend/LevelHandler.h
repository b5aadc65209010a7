// LevelHandler: the controller of the "LevelSelection" scene. On its first frame it mirrors the
// saved progress into "LevelReached", makes the buttons of every unlocked level pressable (level i
// is unlocked when i <= GameData.LevelCompleted) and shows their extra buttons, then calls the
// level-selection placement hook. Its operations start a level through "Loading2", go back to the
// main menu, or answer a locked level with a click. Depends on engine/core, engine/ui,
// engine/platform (preferences), game/core, game/audio.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

#include <vector>

class GameData;

class LevelHandler : public hh::Component {
 public:
  static constexpr const char* kLevelReachedKey = "LevelReached";

  GameData* Gdata = nullptr;
  std::vector<hh::Ref<hh::Button>> levelButtons;  // by zero-based level index
  std::vector<hh::Ref<hh::Button>> PlayButton;    // the same index; shown for unlocked levels

  template <class V>
  void Fields(V& v) {
    v("Gdata", Gdata);
    v("levelButtons", levelButtons);
    v("PlayButton", PlayButton);
  }

  void OnStart() override;

  void ChangeLevel(int levelIndex);
  void BackBtn();
  void LockBtn();
};
