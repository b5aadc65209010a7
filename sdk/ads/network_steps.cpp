/*
 * Registers the networks with a runtime as two named steps, the queue in the Input stage and the
 * ticks in the Timers stage, after resetting their sessions.
 */
#include "sdk/ads/network_steps.h"

#include "engine/core/runtime.h"
#include "sdk/ads/primary_network.h"
#include "sdk/ads/test_ads.h"
#include "sdk/ads/video_network.h"

namespace sdk {
namespace {
std::shared_ptr<const hh::Time> clock;  // kept: a network may be asked the time after its runtime is gone
}  // namespace

void NetworkSteps::Add(hh::Runtime& runtime) {
  // Each Add replaces the clock, so Now follows the runtime added last.
  clock = runtime.SharedTime();
  TestAds::ResetSession();
  primary::detail::ResetSession();
  video::detail::ResetSession();
  runtime.AddStep(hh::Stage::Input, kQueueStep, [] { RunMainThreadQueue(); });
  runtime.AddStep(hh::Stage::Timers, kStep, [] { Advance(); });
}

// Gives 0 before the first Add.
double NetworkSteps::Now() { return clock ? clock->RealNow() : 0; }

void NetworkSteps::RunMainThreadQueue() { primary::detail::DrainMainThreadQueue(); }

void NetworkSteps::Advance() {
  TestAds::Tick();
  primary::detail::Tick();
  video::detail::Tick();
}

}  // namespace sdk
