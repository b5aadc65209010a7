#include "game/gameplay/TimerScript.h"

#include "engine/scene/registry.h"

HH_COMPONENT(TimerScript)

// The newest timer registers, replacing any earlier one.
void TimerScript::OnCreate() { instance = this; }
