#include "game/content/ObjectSwitch.h"

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"

HH_COMPONENT(ObjectSwitch)
HH_OPERATION(ObjectSwitch, Show)
HH_OPERATION(ObjectSwitch, Hide)

void ObjectSwitch::Show() { gameObject().SetActive(true); }

void ObjectSwitch::Hide() { gameObject().SetActive(false); }
