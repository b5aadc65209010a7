// One frame of the runtime core: 1,000 objects with two idle components each, and 1,000 running
// sequences. Goal on the development machine: 20 us per frame or less.
#include "engine/context/engine.h"

#include <benchmark/benchmark.h>

namespace {

struct Idle : hh::Component {};

struct Looper : hh::Component {
  hh::Sequence Loop() {
    for (;;) co_await hh::Wait(0.5);
  }
};

void BM_FrameOf1000ObjectsWithTwoIdleComponents(benchmark::State& state) {
  hh::Engine engine;
  auto& rt = engine.runtime();
  for (int i = 0; i < 1000; ++i) {
    auto* o = rt.CreateObject("o");
    o->AddComponent<Idle>();
    o->AddComponent<Idle>();
  }
  rt.Step();
  for (auto _ : state) rt.Step();
}
BENCHMARK(BM_FrameOf1000ObjectsWithTwoIdleComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000RunningSequences(benchmark::State& state) {
  hh::Engine engine;
  auto& rt = engine.runtime();
  for (int i = 0; i < 1000; ++i) {
    auto* l = rt.CreateObject("l")->AddComponent<Looper>();
    l->StartSequence(l->Loop());
  }
  rt.Step();
  for (auto _ : state) rt.Step();
}
BENCHMARK(BM_FrameOf1000RunningSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
