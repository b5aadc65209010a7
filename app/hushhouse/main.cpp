// hushhouse: the game, in a window or headless, and its operator tools.
#include "app/hushhouse/game_app.h"
#include "app/hushhouse/options.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  hh::ParseResult parsed = hh::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "hushhouse: %s\n%s\n", parsed.error.c_str(), hh::UsageHint(parsed.command).c_str());
    return 2;
  }
  return hh::RunCommand(*parsed.options);
}
