/*
 * Runs the bound listeners on each activation, holding running_ true meanwhile so that a nested
 * activation only logs a warning.
 */
#include "game/content/ActivationEvents.h"

#include "engine/core/game_object.h"
#include "engine/platform/log.h"

void ActivationEvents::OnEnable() {
  if (running_) {
    hh::Log::Warning("ActivationEvents on '" + gameObject().Name() +
                     "': its listeners made it active again while they ran; not starting them again");
    return;
  }
  running_ = true;
  onActivate.Invoke();
  running_ = false;
}
