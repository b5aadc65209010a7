/*
 * Applies the same turn on each update, so the rotation accumulates.
 */
#include "game/mechanics/rotator.h"

#include "engine/core/transform.h"

void rotator::OnUpdate() { transform().Rotate(Rotate); }
