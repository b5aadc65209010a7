// Checks of a headless game run's event stream that several reliability tests share.
#pragma once

#include "tests/e2e/game_run.h"

#include <string>
#include <vector>

namespace reliability {

// Fails the test for every error line whose text contains none of `expected`.
void ExpectNoUnexpectedErrors(const e2e::GameRun& run, const std::vector<std::string>& expected = {});

// The time scale is 1 whenever the main menu is up: every change while it is the scene, and the
// scale in force when it gives way to the next scene. Returns how many times the main menu opened.
int ExpectTimeScaleOneInMainMenu(const e2e::GameRun& run);

}  // namespace reliability
