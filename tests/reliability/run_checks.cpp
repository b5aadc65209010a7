/*
 * Walks a run's recorded events in order and adds a non-fatal test failure for each broken
 * expectation, so one run can report several.
 */
#include "tests/reliability/run_checks.h"

#include <gtest/gtest.h>

namespace reliability {

void ExpectNoUnexpectedErrors(const e2e::GameRun& run, const std::vector<std::string>& expected) {
  for (const e2e::Json& e : run.All({{"type", "log"}, {"level", "error"}})) {
    std::string text = e["text"];
    bool known = false;
    // One matching part is enough; with an empty list nothing is known and each error line fails.
    for (const std::string& part : expected) known |= text.find(part) != std::string::npos;
    if (!known) ADD_FAILURE() << "error at t=" << e["t"] << ": " << text;
  }
}

int ExpectTimeScaleOneInMainMenu(const e2e::GameRun& run) {
  std::string scene;
  double scale = 1;
  int menus = 0;
  for (const e2e::Json& e : run.events) {
    if (e["type"] == "scene") {
      // Runs before the scene is replaced, so a scale of 0 carried in from a level passes if the
      // menu sets 1 before giving way.
      if (scene == "MainMenu") {
        EXPECT_EQ(scale, 1.0) << "the main menu gave way at t=" << e["t"] << " with the time scale at " << scale;
      }
      scene = e["name"];
      menus += scene == "MainMenu";
    } else if (e["type"] == "timescale") {
      scale = e["value"].get<double>();
      if (scene == "MainMenu") {
        EXPECT_EQ(scale, 1.0) << "time scale " << scale << " at t=" << e["t"] << " in the main menu";
      }
    }
  }
  return menus;
}

}  // namespace reliability
