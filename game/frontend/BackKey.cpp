/*
 * Polls Escape every frame and passes a press to the first usable button in list order, so one
 * press clicks at most one control.
 */
#include "game/frontend/BackKey.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "sdk/api/sdks.h"

void BackKey::OnUpdate() {
  if (!runtime().input().GetKeyDown(hh::Key::Escape)) return;
  if (hh::Button* button = Target()) button->onClick.Invoke();
}

hh::Button* BackKey::Target() const {
  if (sdk::FullScreenAdShowing()) return nullptr;
  for (const hh::Ref<hh::Button>& button : controls)
    if (button && button->IsActiveAndEnabled() && button->IsInteractable())
      return button.Get();
  return nullptr;
}
