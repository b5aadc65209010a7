// The reference scene headless on the virtual clock: the mean CPU cost of one frame over 3,000
// frames (goal: 10 us or less), the CPU time of building it (objects and the navigation bake) and
// of one path query from corner to corner. Standard output is one line and nothing else:
//   crates=300 frames=3000 usec_per_frame=X build_ms=B path_usec=P triggers=N
// `--scale K` grows the plot K times along each side with the crates as dense (K*K*300 crates), to
// show how the costs grow with the house.
#include "bench/reference/reference_clock.h"
#include "bench/reference/reference_world.h"
#include "engine/context/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kPathQueries = 200;

int ScaleFrom(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--scale") == 0) return std::atoi(argv[2]);
  return argc == 1 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hh::bench;
  const int scale = ScaleFrom(argc, argv);
  if (scale < 1 || scale > 8) {
    std::fprintf(stderr, "usage: bench_reference_scene [--scale 1..8]\n");
    return 2;
  }
  hh::Log::SetEcho(false);
  hh::Engine engine;
  hh::Runtime& rt = engine.runtime();
  std::string error;
  const double buildStart = Stopwatch::CpuMicros();
  if (!BuildReferenceScene(rt, false, &error, scale)) {
    std::fprintf(stderr, "reference scene: %s\n", error.c_str());
    return 1;
  }
  const double buildMs = (Stopwatch::CpuMicros() - buildStart) / 1000;

  const float corner = 30.0f * static_cast<float>(scale) - 1.0f;
  const auto mesh = rt.nav().ForCurrentScene();
  size_t corners = 0;
  const double pathStart = Stopwatch::CpuMicros();
  for (int i = 0; i < kPathQueries; ++i) corners += mesh->FindPath({-corner, 0, -corner}, {corner, 0, corner}).size();
  const double pathMicros = (Stopwatch::CpuMicros() - pathStart) / kPathQueries;
  if (corners == 0) {
    std::fprintf(stderr, "reference scene: no path across the plot\n");
    return 1;
  }

  const double start = Stopwatch::CpuMicros();
  rt.Step(kReferenceFrameSeconds, kReferenceFrames);
  const double perFrame = (Stopwatch::CpuMicros() - start) / kReferenceFrames;
  std::printf("crates=%d frames=%d usec_per_frame=%.2f build_ms=%.1f path_usec=%.1f triggers=%d\n",
              300 * scale * scale, kReferenceFrames, perFrame, buildMs, pathMicros, ReferenceTriggerEntries());
  return 0;
}
