#include "game/frontend/LoadingHandler1.h"

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/tween/tween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"

void LoadingHandler1::OnStart() {
  Invoke(&LoadingHandler1::LoadAds, kLoadAdsAt);
  Invoke(&LoadingHandler1::ShowNecessaryAds, kShowAdsAt);
  // The tween belongs to this controller's object, so the way to the menu does not hang on the bar.
  hh::Ref<hh::Slider> bar = loadingbar;
  hh::Tween::FloatTo(
      &gameObject(), [bar] { return bar ? bar->Value() : 0.0f; },
      [bar](float value) {
        if (bar) bar->SetValue(value);
      },
      kBarFull, kFillSeconds)
      .OnComplete([&runtime = runtime()] {
        hh::Log::Info("SceneChanged");
        runtime.Scenes().LoadScene("MainMenu");
      });
}

void LoadingHandler1::LoadAds() {
  if (GameManager::instance) GameManager::instance->LoadAds();
}

void LoadingHandler1::ShowNecessaryAds() {
  if (GameManager::instance) GameManager::instance->FirstLoadingStart();
}
