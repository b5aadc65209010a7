#include "tests/fuzz/fuzz_targets.h"

#include "engine/platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

const std::vector<NamedTarget>& Targets() {
  static const std::vector<NamedTarget> targets = {
      {"prefs", Prefs}, {"adconfig", AdConfig}, {"scene", Scene}, {"script", Script}, {"adsim", AdSim},
      {"navcache", NavCache}};
  return targets;
}

const std::string& ScratchDir() {
  // Never destroyed, so that the removal at exit can still name it.
  static const std::string* dir = [] {
    // The inputs are meant to fault: their error lines would only drown the fuzzer's own output.
    hh::Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "hushhouse-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    auto* made = new std::string(pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return made;
  }();
  return *dir;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
