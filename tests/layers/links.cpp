// Compiles: physics links core and math.
#include "engine/core/runtime.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
