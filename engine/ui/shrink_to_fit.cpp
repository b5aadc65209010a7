/*
 * Compares the object's sizeDelta with its parent's laid-out rectangle and writes the smaller
 * ratio to both scale axes; OnLateUpdate repeats this when the screen size differs from the last
 * one fitted.
 */
#include "engine/ui/shrink_to_fit.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"

#include <algorithm>

namespace hh {

float ShrinkToFit::FitScale() const {
  auto* rect = gameObject().GetComponent<RectTransform>();
  Transform* parent = transform().Parent();
  if (!rect || !parent) return 1;
  std::optional<UiService::Node> room = runtime().ui().NodeOf(parent->gameObject());
  if (!room || room->scale <= 0) return 1;
  // Dividing by the node's scale gives the units of sizeDelta: 600 wide at scale 2 is 300, so a
  // 400-wide block gets 0.75.
  const float width = room->rect.w / room->scale, height = room->rect.h / room->scale;
  float fit = 1;
  if (rect->sizeDelta.x > 0) fit = std::min(fit, width / rect->sizeDelta.x);
  if (rect->sizeDelta.y > 0) fit = std::min(fit, height / rect->sizeDelta.y);
  return std::max(fit, 0.0f);
}

void ShrinkToFit::OnLateUpdate() {
  if (runtime().input().ScreenSize() != fittedFor_) Fit();
}

void ShrinkToFit::Fit() {
  fittedFor_ = runtime().input().ScreenSize();
  const float fit = FitScale();
  transform().localScale.x = fit;
  transform().localScale.y = fit;
}

}  // namespace hh
