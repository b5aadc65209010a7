// KeeperCue: the picture of KeeperSense on the play screen. A red vignette at the screen's edges beats
// with the heart, stronger as the keeper nears and while it comes for the player; a heart at the top
// right beats with it; a line under the objective says "it heard you" when the chase starts and "it
// gave up" when it ends (bound in the scene to KeeperSense's lists), for bannerSeconds of game time.
// Depends on engine/core, engine/ui (Image), game/gameplay (KeeperSense).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"

class KeeperCue : public hh::Component {
 public:
  hh::Ref<hh::UiImage> vignette;  // full screen, clear in the middle
  hh::Ref<hh::UiImage> heart;
  hh::Ref<hh::GameObject> heard;  // "it heard you"
  hh::Ref<hh::GameObject> lost;   // "it gave up"
  float bannerSeconds = 2.5f;     // game time
  float calmAlpha = 0.35f;        // the vignette's strongest beat before the chase
  float chaseAlpha = 0.7f;        // and during it

  template <class V>
  void Fields(V& v) {
    v("vignette", vignette);
    v("heart", heart);
    v("heard", heard);
    v("lost", lost);
    v("bannerSeconds", bannerSeconds);
    v("calmAlpha", calmAlpha);
    v("chaseAlpha", chaseAlpha);
  }

  void OnStart() override;
  void OnUpdate() override;

  void Heard();
  void Lost();

 private:
  void ShowBanner(const hh::Ref<hh::GameObject>& shown, const hh::Ref<hh::GameObject>& hidden);

  float bannerLeft_ = 0;  // game seconds
};
