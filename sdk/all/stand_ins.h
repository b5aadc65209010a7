// The stand-in SDKs behind the interfaces the game talks to (sdk/api): both ad networks with their
// test ads and the analytics service. UseStandIns hands them to the game (sdk::Use); the app calls it
// at its start, and test programs as the app does. Depends on sdk/ads, sdk/analytics and sdk/api.
#pragma once

namespace sdk {

void UseStandIns();

}  // namespace sdk
