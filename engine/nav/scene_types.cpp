// What scene files can name from this module: the navigation agent.
#include "engine/nav/nav_agent.h"
#include "engine/scene/registry.h"

HH_COMPONENT(hh::NavAgent)
