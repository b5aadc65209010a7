// Timing for the reference benchmarks: wall time and the process's CPU time (all threads), in
// microseconds.
#pragma once

#include <chrono>
#include <ctime>

namespace hh::bench {

struct Stopwatch {
  static double CpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
  }
  static double WallMicros() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

}  // namespace hh::bench
