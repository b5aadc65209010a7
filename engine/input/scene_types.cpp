/*
 * Registers the first-person player with the scene registry through HH_COMPONENT.
 */
#include "engine/input/scene_types.h"

#include "engine/input/first_person_player.h"
#include "engine/scene/registry.h"

namespace hh {

void RegisterInputSceneTypes() {
  HH_COMPONENT(hh::FirstPersonPlayer);
}

}  // namespace hh
