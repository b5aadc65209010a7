#include "game/content/ActivationEvents.h"

#include "engine/scene/registry.h"

HH_COMPONENT(ActivationEvents)

void ActivationEvents::OnEnable() { onActivate.Invoke(); }
