// hushhouse: the game, in a window or headless, and its operator tools.
#include "app/hushhouse/game_app.h"
#include "app/hushhouse/options.h"

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <vector>

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Every thread allocates from one heap: the driver's rasteriser threads, the bake helpers and the
  // downloads allocate little and seldom, and an arena of their own each kept about 10 MB of pages
  // resident on a drawn run for it.
  mallopt(M_ARENA_MAX, 1);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  hh::ParseResult parsed = hh::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "hushhouse: %s\n%s\n", parsed.error.c_str(), hh::UsageHint(parsed.command).c_str());
    return 2;
  }
  return hh::RunCommand(*parsed.options);
}
