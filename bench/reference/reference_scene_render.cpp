// The reference scene drawn offscreen at 1280x720 with a sun, a lamp and fog, the GL driver using
// all its threads: wall time of one frame (goal: 5 ms or less) and the CPU time of all the
// process's threads, over 3,000 frames of virtual time. Standard output is one line:
//   frames=3000 usec_per_frame=X cpu_usec_per_frame=Y draw_calls=D triggers=N
// An optional argument names a PNG file that receives the last frame.
#include "bench/reference/reference_clock.h"
#include "bench/reference/reference_world.h"
#include "engine/context/engine.h"
#include "engine/platform/log.h"
#include "engine/render/render_service.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  using namespace hh::bench;
  hh::Log::SetEcho(false);
  hh::Engine engine;
  hh::Runtime& rt = engine.runtime();
  std::string error;
  hh::RenderService& render = engine.render();
  if (!render.Start({.mode = hh::RenderMode::Offscreen, .width = 1280, .height = 720}, &error)) {
    std::fprintf(stderr, "offscreen rendering is unavailable: %s\n", error.c_str());
    return 1;
  }
  if (!BuildReferenceScene(rt, true, &error)) {
    std::fprintf(stderr, "reference scene: %s\n", error.c_str());
    return 1;
  }
  const double cpuStart = Stopwatch::CpuMicros(), wallStart = Stopwatch::WallMicros();
  rt.Step(kReferenceFrameSeconds, kReferenceFrames - 1);
  if (argc > 1) render.CaptureNextFrame(argv[1]);
  rt.Step(kReferenceFrameSeconds);
  const double wall = (Stopwatch::WallMicros() - wallStart) / kReferenceFrames;
  const double cpu = (Stopwatch::CpuMicros() - cpuStart) / kReferenceFrames;
  std::printf("frames=%d usec_per_frame=%.1f cpu_usec_per_frame=%.1f draw_calls=%d triggers=%d\n", kReferenceFrames,
              wall, cpu, render.LastFrameStats().drawCalls, ReferenceTriggerEntries());
  return 0;
}
