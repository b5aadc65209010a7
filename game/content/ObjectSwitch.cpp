/*
 * Both calls set the active flag of the component's own object.
 */
#include "game/content/ObjectSwitch.h"

#include "engine/core/game_object.h"

void ObjectSwitch::Show() { gameObject().SetActive(true); }

void ObjectSwitch::Hide() { gameObject().SetActive(false); }
