// The reference scene headless on the virtual clock: the mean CPU cost of one frame over 3,000
// frames (goal: 25 us or less). Standard output is one line and nothing else:
//   frames=3000 usec_per_frame=X triggers=N
#include "bench/reference/reference_clock.h"
#include "bench/reference/reference_world.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

#include <cstdio>
#include <string>

int main() {
  using namespace hh::bench;
  hh::Log::SetEcho(false);
  hh::Runtime& rt = hh::Runtime::Get();
  rt.Reset();
  std::string error;
  if (!BuildReferenceScene(false, &error)) {
    std::fprintf(stderr, "reference scene: %s\n", error.c_str());
    return 1;
  }
  const double start = Stopwatch::CpuMicros();
  rt.Step(kReferenceFrameSeconds, kReferenceFrames);
  const double perFrame = (Stopwatch::CpuMicros() - start) / kReferenceFrames;
  std::printf("frames=%d usec_per_frame=%.2f triggers=%d\n", kReferenceFrames, perFrame, ReferenceTriggerEntries());
  rt.Reset();
  return 0;
}
