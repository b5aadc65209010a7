// LoadingHandler1: the controller of the first loading scene. From its first frame it fills the
// loading bar over ten seconds of game time, asks the ad networks to start loading at 2 s, shows the
// first-screen advertisements at 3 s and opens "MainMenu" when the bar is full.
// Depends on engine/core, engine/ui, engine/tween, game/core (the game manager's placement hooks).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"

class GameData;

class LoadingHandler1 : public hh::Component {
 public:
  static constexpr float kFillSeconds = 10;  // game time
  static constexpr float kLoadAdsAt = 2;     // game seconds after the first frame
  static constexpr float kShowAdsAt = 3;     // game seconds after the first frame
  static constexpr float kBarFull = 100;

  GameData* Gdata = nullptr;
  hh::Ref<hh::UiImage> Logo;
  hh::Ref<hh::Slider> loadingbar;

  template <class V>
  void Fields(V& v) {
    v("Gdata", Gdata);
    v("Logo", Logo);
    v("loadingbar", loadingbar);
  }

  void OnStart() override;

  void LoadAds();
  void ShowNecessaryAds();
};
