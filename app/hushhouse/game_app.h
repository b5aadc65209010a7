// Puts the game together: data directory, event stream, clock, services, scenes; runs the main loop.
#pragma once

#include "app/hushhouse/options.h"

namespace hh {

int RunCommand(const Options& options);
int RunGame(const Options& options);

}  // namespace hh
