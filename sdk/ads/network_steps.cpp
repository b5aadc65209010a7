#include "sdk/ads/network_steps.h"

#include "engine/core/runtime.h"
#include "sdk/ads/primary_network.h"
#include "sdk/ads/test_ads.h"
#include "sdk/ads/video_network.h"

namespace sdk {

void NetworkSteps::Add(hh::Runtime& runtime) {
  TestAds::ResetSession();
  primary::detail::ResetSession();
  video::detail::ResetSession();
  runtime.AddStep(hh::Stage::Input, kQueueStep, [] { RunMainThreadQueue(); });
  runtime.AddStep(hh::Stage::Timers, kStep, [] { Advance(); });
}

void NetworkSteps::RunMainThreadQueue() { primary::detail::DrainMainThreadQueue(); }

void NetworkSteps::Advance() {
  TestAds::Tick();
  primary::detail::Tick();
  video::detail::Tick();
}

}  // namespace sdk
