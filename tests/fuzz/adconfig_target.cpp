// The remote configuration document, parsed and mapped onto the record as the loader does at start.
// A document that parses must give every priority a code from 0 to 3; one that does not must leave
// the record untouched.
#include "game/monetization/MonetizationData.h"
#include "game/monetization/ServerIntegrationManager.h"
#include "engine/platform/json_record.h"
#include "tests/fuzz/fuzz_targets.h"

#include <string_view>

namespace fuzz {

int AdConfig(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  MonetizationData record = MonetizationData::Shipped();
  std::string before = hh::ToJson(record);
  ServerDataAds parsed;
  std::string fault;
  std::vector<std::string> warnings;
  if (!ServerIntegrationManager::ParseDocument(text, parsed, fault, &warnings)) {
    Require(!fault.empty(), "a refused document names no fault");
    Require(hh::ToJson(record) == before, "a refused document changed the record");
    return 0;
  }
  ServerIntegrationManager::Apply(parsed, record, &warnings);
  for (int code : {record.FirstPriorityInterstitial, record.SecondPriorityInterstitial,
                   record.ThirdPriorityInterstitial, record.FourthPriorityInterstitial, record.FirstPriorityRewarded,
                   record.SecondPriorityRewarded, record.ThirdPriorityRewarded, record.FourthPriorityRewarded})
    Require(code >= 0 && code <= 3, "a loaded priority outside 0..3");
  Require(record.FirstPriorityBanner == 0 || record.FirstPriorityBanner == 1, "a loaded banner code outside 0..1");
  return 0;
}

}  // namespace fuzz
