#include "game/frontend/LoadingTips.h"

#include "engine/scene/registry.h"

HH_COMPONENT(LoadingTips)

void LoadingTips::OnStart() {
  if (!text || tips.empty()) return;
  text->text = tips[visits_++ % tips.size()];
}
