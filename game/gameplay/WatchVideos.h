// WatchVideos: the animation of the rewarded-video offer panel's content. Opening pops the watch
// control and then the decline control in and stops game time (scale 0); closing shrinks both and the
// panel's card away, hides the panel, hands the loss to UIManager's OnLevelFailedEvent listeners and
// lets game time run again. Every tween runs on real time, so it plays while game time stands still.
// Depends on engine/core, engine/tween and game/gameplay (UIManager).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class WatchVideos : public hh::Component {
 public:
  hh::Ref<hh::GameObject> BG;  // held
  hh::Ref<hh::GameObject> Watchvideo;
  hh::Ref<hh::GameObject> Nothanks;

  template <class V>
  void Fields(V& v) {
    v("BG", BG);
    v("Watchvideo", Watchvideo);
    v("Nothanks", Nothanks);
  }

  void OpenPanel();
  // Runs once: a second tap on the decline control while the panel shrinks changes nothing.
  void ClosePanel();

 private:
  bool closing_ = false;
};
