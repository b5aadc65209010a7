/*
 * Registers NavAgent as a component type that scene files can name.
 */
#include "engine/nav/scene_types.h"

#include "engine/nav/nav_agent.h"
#include "engine/scene/registry.h"

namespace hh {

void RegisterNavSceneTypes() {
  HH_COMPONENT(hh::NavAgent);
}

}  // namespace hh
