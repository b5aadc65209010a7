// Must not compile: the engine never names the game.
#include "game/core/GameManager.h"
