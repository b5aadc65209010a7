#include "bot/AutoPlayer.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui_service.h"
#include "game/core/GameManager.h"
#include "game/gameplay/UIManager.h"
#include "sdk/ads/test_ads.h"

namespace {

constexpr double kLookFirst = 0.8;  // real seconds a screen is looked at before a menu tap
constexpr double kTapGap = 0.8;     // real seconds between menu taps
constexpr double kQuitGrace = 5.0;  // real seconds for the quit confirmation to end the game

bool Shown(const hh::Ref<hh::GameObject>& o) { return o && o->ActiveInHierarchy(); }

}  // namespace

void AutoPlayer::AddStep() {
  // After the input service's own step, so what it presses queues for the next frame.
  runtime_.AddStep(hh::Stage::Input, "automated player", [this] { Tick(); });
}

void AutoPlayer::Start(Mode mode) {
  mode_ = mode;
  active_ = true;
  won_.clear();
  screen_.clear();
  quitAsked_ = -1;
  level_.Begin(mode == Mode::Lose ? LevelPlayer::Goal::Lose : LevelPlayer::Goal::Win);
}

void AutoPlayer::Stop() {
  if (!active_) return;
  active_ = false;
  level_.Idle(finger_);
  runtime_.ui().HoldJoysticks({0, 0});
}

bool AutoPlayer::Settled(const std::string& screen) {
  const double now = runtime_.time().RealNow();
  if (screen != screen_) {
    screen_ = screen;
    screenSince_ = now;
  }
  if (now - screenSince_ < kLookFirst || now < nextTap_) return false;
  nextTap_ = now + kTapGap;
  return true;
}

void AutoPlayer::Tick() {
  if (!active_) return;
  finger_.Tick();
  if (Ads()) return;
  const std::string scene = runtime_.Scenes().CurrentName();
  if (scene == "GamePlay") return Gameplay();
  if (mode_ == Mode::WholeGame) Menus(scene);
}

// A full-screen test ad covers everything: an interstitial is closed, a rewarded video is watched
// to its end and then closed.
bool AutoPlayer::Ads() {
  if (!ControlFinger::OverlayShowing()) return false;
  level_.Idle(finger_);
  if (ControlFinger::OverlayHas(sdk::kAdCloseButton) && Settled("ad")) finger_.TapOverlay(sdk::kAdCloseButton);
  return true;
}

void AutoPlayer::Gameplay() {
  UIManager* ui = UIManager::Instance.Get();
  const int index = GameManager::instance ? GameManager::instance->LevelSelected : 0;
  if (mode_ != Mode::WholeGame || !ui) return level_.Tick(finger_);
  if (Shown(ui->LevelCompletePannel)) {
    won_.insert(index);
    if (!Settled("complete")) return;
    // After the last level the ending stands over the panel: its own MENU leads out.
    if (static_cast<int>(won_.size()) >= kLevels || index + 1 >= kLevels) {
      if (!finger_.Tap("EndMenuButton")) finger_.Tap("MainMenuButton");
    } else {
      finger_.Tap("NextLevelButton");
    }
    return;
  }
  if (Shown(ui->LevelFailedPannel)) {
    if (Settled("failed")) finger_.Tap("RestartButton");  // try the level again
    return;
  }
  screen_.clear();
  level_.Tick(finger_);
}

void AutoPlayer::Menus(const std::string& scene) {
  if (scene == "MainMenu") {
    if (!Settled(scene)) return;
    if (static_cast<int>(won_.size()) >= kLevels) return Quit();
    // Whatever panel a first run opens is closed the way a player would; then on to the levels.
    for (const char* back : {"NameBackButton", "SettingsBackButton", "InfoBackButton"})
      if (finger_.Tap(back)) return;
    finger_.Tap("PlayButton");
    return;
  }
  if (scene == "LevelSelection") {
    if (!Settled(scene)) return;
    int next = 0;
    while (won_.count(next)) ++next;
    if (next >= kLevels) finger_.Tap("BackButton");
    else finger_.Tap("Level" + std::to_string(next + 1));
    return;
  }
  screen_ = scene;  // loading screens: nothing to press
}

void AutoPlayer::Quit() {
  if (finger_.Tap("QuitYesButton")) {
    quitAsked_ = runtime_.time().RealNow();
    return;
  }
  if (quitAsked_ < 0) finger_.Tap("QuitButton");
  // A confirmed quit that the game did not carry out: end the run all the same.
  else if (runtime_.time().RealNow() - quitAsked_ > kQuitGrace) runtime_.RequestQuit();
}
