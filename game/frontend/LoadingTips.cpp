/*
 * Cycles through the tips: with three, the fourth visit repeats the first.
 */
#include "game/frontend/LoadingTips.h"

void LoadingTips::OnStart() {
  if (!text || tips.empty()) return;
  text->text = tips[visits_++ % tips.size()];
}
