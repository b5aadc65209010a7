/*
 * Chooses the next scene once, at start, and loads it in a sequence while a separate tween fills
 * the bar. With no game manager it goes to "GamePlay"; with no bar, loading still runs.
 */
#include "game/frontend/LoadingHandler2.h"

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"

void LoadingHandler2::OnStart() {
  GameManager* manager = GameManager::instance.Get();
  if (manager && manager->sceneloadinngCheck) {
    FillBar(kToLevelSelectionSeconds);
    // Cleared so that the next visit, from level selection, leads to play; the main menu sets it
    // again when it starts.
    manager->sceneloadinngCheck = false;
    StartSequence(LoadLevelSelectionScene());
  } else {
    FillBar(kToGamePlaySeconds);
    StartSequence(LoadGameplayScene());
  }
  if (manager) manager->LoadingStart();
}

void LoadingHandler2::FillBar(float seconds) {
  if (!loadingbar) return;
  hh::Ref<hh::Slider> bar = loadingbar;
  hh::Tween::FloatTo(
      &bar->gameObject(), [bar] { return bar ? bar->Value() : 0.0f; },
      [bar](float value) {
        if (bar) bar->SetValue(value);
      },
      kBarFull, seconds);
}

hh::Sequence LoadingHandler2::LoadLevelSelectionScene() {
  // Real time, so a game time scale of zero cannot hold up the load.
  co_await hh::WaitRealtime(kToLevelSelectionSeconds);
  std::shared_ptr<hh::SceneLoad> load = runtime().Scenes().LoadSceneAsync("LevelSelection");
  while (!load->isDone) co_await hh::NextFrame();
}

hh::Sequence LoadingHandler2::LoadGameplayScene() {
  std::shared_ptr<hh::SceneLoad> load = runtime().Scenes().LoadSceneAsync("GamePlay");
  while (!load->isDone) co_await hh::NextFrame();
}
