#include "game/mechanics/rotator.h"

#include "engine/core/transform.h"
#include "engine/scene/registry.h"

HH_COMPONENT(rotator)

void rotator::OnUpdate() { transform().Rotate(Rotate); }
