// Must not compile: the game never names the automated player that plays it.
#include "bot/AutoPlayer.h"
