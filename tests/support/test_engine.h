// Every test case runs in a fresh engine context (tests/support/fresh_engine.cpp builds one before
// the case's fixture and drops it after), so nothing of an earlier case is left.
#pragma once

#include "engine/context/engine.h"

namespace hh::testing {

// The context of the running case, and its runtime.
Engine& CurrentEngine();
inline Runtime& World() { return CurrentEngine().runtime(); }
// Drops the case's context and builds a fresh one in the same place, so references to its runtime
// stay good: a second start within one case.
void RenewEngine();
// What the app adds to its engine beyond the engine's own steps, for the modules the program links
// (tests/support/app_start.cpp); each fresh context gets it.
void StartCaseAsTheApp(Runtime& runtime);

}  // namespace hh::testing
