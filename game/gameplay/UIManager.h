// Minimal: grows with level play
// UIManager: the gameplay panels and the level outcome. The mechanics end a level through Instance.
// Depends on engine/core, engine/platform (event stream) and game/core (the level index).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class UIManager : public hh::Component {
 public:
  static inline hh::Ref<UIManager> Instance;

  hh::Ref<hh::GameObject> LevelCompletePannel;
  hh::Ref<hh::GameObject> LevelFailedPannel;

  template <class V>
  void Fields(V& v) {
    v("LevelCompletePannel", LevelCompletePannel);
    v("LevelFailedPannel", LevelFailedPannel);
  }

  void OnCreate() override;
  void OnLevelCompletePannelShow();
  void OnLevelFailedPannelShow();
};
