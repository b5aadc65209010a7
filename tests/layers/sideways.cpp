// Must not compile: physics does not link the renderer.
#include "engine/render/camera.h"
