// The ad simulation settings: a file is taken whole or refused with a reason, and a refused one keeps
// the settings as they were.
#include "sdk/ads/ad_sim.h"
#include "tests/fuzz/fuzz_targets.h"

#include <string_view>

namespace fuzz {

int AdSim(const uint8_t* data, size_t size) {
  sdk::AdSim::Restore();
  std::string error;
  if (!sdk::AdSim::LoadText(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
    Require(!error.empty(), "refused settings name no reason");
    Require(sdk::AdSim::Settings().units.empty() && sdk::AdSim::Settings().placements.empty(),
            "refused settings changed the current ones");
    return 0;
  }
  const sdk::AdSimEntry entry = sdk::AdSim::ForUnit("primary-test/interstitial");
  Require(entry.latency >= 0 && entry.video >= 0, "a negative time was taken");
  sdk::AdSim::ForPlacement("rewardedVideo");
  return 0;
}

}  // namespace fuzz
