// The "ad" events of the event stream (see AUTOMATION.md) as the stand-in networks write them. Every
// line carries "personalised": whether the network may use the player's profile for that request.
// Depends on the event stream.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace sdk {

struct AdEventInfo {
  std::string_view network;   // "primary" or "video"
  std::string_view what;      // a call ("load") or an event ("loaded")
  std::string_view format;    // "interstitial", "rewarded", "banner", "bigbanner"; may be empty
  std::string_view unitKey;   // "unit" or "placement"
  std::string_view unit;      // may be empty
  bool personalised = false;  // the request may use the player's profile (he opted in)
};

// `extra` keys follow the common ones.
void EmitAdCall(const AdEventInfo& e, const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());
void EmitAdEvent(const AdEventInfo& e, const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());

}  // namespace sdk
