/*
 * Builds one JSON object per ad call or event and emits it, with the kind of line given by the key
 * that holds `what`.
 */
#include "sdk/ads/ad_events.h"

#include "engine/platform/event_stream.h"

#include <string>

namespace sdk {
namespace {

void Emit(const char* kindKey, const AdEventInfo& e, const nlohmann::ordered_json& extra) {
  nlohmann::ordered_json event = {{"type", "ad"}, {"network", e.network}, {kindKey, e.what}};
  if (!e.format.empty()) event["format"] = e.format;
  if (!e.unit.empty()) event[std::string(e.unitKey)] = e.unit;
  event["personalised"] = e.personalised;
  // Added last to follow the common keys; a key already present has its value replaced.
  for (auto& [key, value] : extra.items()) event[key] = value;
  hh::EventStream::Emit(event);
}

}  // namespace

void EmitAdCall(const AdEventInfo& e, const nlohmann::ordered_json& extra) { Emit("call", e, extra); }
void EmitAdEvent(const AdEventInfo& e, const nlohmann::ordered_json& extra) { Emit("event", e, extra); }

}  // namespace sdk
