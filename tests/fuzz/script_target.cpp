// The automation script: parsed whole before a run. Either every step is sound or the script is
// refused with a message and no steps.
#include "app/hushhouse/script.h"
#include "tests/fuzz/fuzz_targets.h"

namespace fuzz {

int Script(const uint8_t* data, size_t size) {
  hh::ParsedScript script = hh::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
  Require(script.error.empty() || script.steps.empty(), "a refused script kept steps");
  for (const hh::ScriptStep& step : script.steps) {
    Require(step.wait >= 0, "a step waits a negative time");
    if (step.until) hh::EventMatches(*step.until, {{"type", "scene"}, {"name", "MainMenu"}});
  }
  return 0;
}

}  // namespace fuzz
