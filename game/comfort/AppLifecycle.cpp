#include "game/comfort/AppLifecycle.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/core/GameManager.h"
#include "game/gameplay/UIManager.h"
#include "game/monetization/MonetizationData.h"
#include "sdk/api/sdks.h"

#include <optional>

namespace {

struct Away {
  bool background = false;
  bool audioWasPaused = false;
  std::optional<float> scale;  // the gameplay scene's time scale before it was stopped
};

Away& S() {
  static Away away;
  return away;
}

bool Shown(const hh::Ref<hh::GameObject>& panel) { return panel && panel->ActiveSelf(); }

// Play is under way: no panel of the gameplay scene stands over it and no ad is showing.
bool PlayIsLive(const UIManager& ui) {
  return GameManager::instance && !Shown(ui.PausePannel) && !Shown(ui.LevelCompletePannel) &&
         !Shown(ui.LevelFailedPannel) && !Shown(ui.WatchVideoPannel) && !sdk::FullScreenAdShowing();
}

// The pause button's steps with the pause interstitial's switch held off for the moment.
void OpenPausePanelWithoutAd(UIManager& ui) {
  MonetizationData* data = GameManager::instance->MData;
  const bool interstitial = data && data->PauseButtonInterstitial;
  if (data) data->PauseButtonInterstitial = false;
  ui.OnGamePausePannelShow();
  if (data) data->PauseButtonInterstitial = interstitial;
}

}  // namespace

bool AppLifecycle::InBackground() { return S().background; }

void AppLifecycle::EnterBackground(hh::Runtime& runtime) {
  if (S().background) return;
  S().background = true;
  hh::Log::Info("App in the background");
  if (UIManager* ui = UIManager::Instance.Get()) {
    if (PlayIsLive(*ui)) OpenPausePanelWithoutAd(*ui);
    S().scale = ui->time().Scale();
    ui->time().SetScale(0);
  }
  S().audioWasPaused = hh::AudioEngine::Get().Paused();
  hh::AudioEngine::Get().SetPaused(true);
  if (sdk::AdScreen* screen = sdk::Bound().screen) screen->SetPaused(true);
  runtime.prefs().Flush();  // a phone may end a backgrounded app without a word
}

void AppLifecycle::EnterForeground(hh::Runtime&) {
  if (!S().background) return;
  S().background = false;
  hh::Log::Info("App in the foreground");
  // The scene may have changed meanwhile (a quit, a test); time is only given back where it was taken.
  if (S().scale && UIManager::Instance) UIManager::Instance->time().SetScale(*S().scale);
  S().scale.reset();
  hh::AudioEngine::Get().SetPaused(S().audioWasPaused);
  if (sdk::AdScreen* screen = sdk::Bound().screen) screen->SetPaused(false);
}
