// The stand-in SDKs behind the interfaces the game talks to (sdk/api): both ad networks with their
// test ads and the analytics service. UseStandIns hands them to the game (sdk::Use), once per process;
// AddStandInSteps adds the networks' frame steps to a runtime (sdk/ads/network_steps.h), starting them
// afresh. The app does both at its start, test programs as the app does (the steps once per case).
// Depends on sdk/ads, sdk/analytics and sdk/api.
#pragma once

namespace hh {
class Runtime;
}

namespace sdk {

void UseStandIns();
void AddStandInSteps(hh::Runtime& runtime);

}  // namespace sdk
