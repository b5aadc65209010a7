/*
 * Fetches the remote ad configuration and turns its words into the numbers and switches of the
 * shared MonetizationData. GdataInititalizationFromServer starts the download and registers a step
 * that, once the answer is in, parses the body into a ServerDataAds and hands it to Apply. A
 * failed download counts as an empty record, so the fallback values are written, whereas a
 * document that cannot be parsed leaves the stored values untouched. Parsing and applying can also
 * collect warnings for a caller that passes a list.
 */
#include "game/monetization/ServerIntegrationManager.h"

#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "game/monetization/MonetizationData.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <set>

namespace {

using Json = nlohmann::json;

// Reads each text field of a record by its key; null or missing leaves it absent, and a value of
// another JSON type is treated as absent too (as text it could never equal a recognised word).
struct TextReader {
  // A reference, so the parsed document must outlive the reader.
  const Json& object;
  std::vector<std::string>* warnings;
  // Collects the keys the record asks for, which lets ParseDocument find the ones nobody asked
  // for.
  std::set<std::string> known;
  void operator()(const char* name, std::optional<std::string>& field) {
    known.insert(name);
    // Clears first, so a reused record keeps no text from an earlier document.
    field.reset();
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    // A bare true is not accepted for "true": the field stays absent and the warning reads
    // "isTesting": true is not a text; ignored.
    if (it->is_string()) field = it->get<std::string>();
    else if (warnings) warnings->push_back(std::string("\"") + name + "\": " + it->dump() + " is not a text; ignored");
  }
};

// Requires a present value. Going through JSON adds the quotes and escapes special characters.
std::string Quoted(const std::optional<std::string>& value) { return Json(*value).dump(); }

}  // namespace

ServerIntegrationManager::ServerIntegrationManager() : MData(&MonetizationData::Shared()) {}

hh::HttpOptions ServerIntegrationManager::DownloadOptions() {
  hh::HttpOptions options;
  // One limit serves all three timeouts, so connecting and reading together cannot take longer
  // than a single one.
  options.connectTimeout = options.readTimeout = options.totalTimeout = kDownloadSeconds;
  options.maxBodyBytes = kMaxDocumentBytes;
  return options;
}

std::string ServerIntegrationManager::BodyOf(hh::HttpRequest& request, std::string& failure) {
  hh::HttpResult result = request.Result();
  // Clears failure on success. A failed request and an empty answer both return empty text, so
  // failure is what tells them apart.
  failure = result.ok ? std::string() : result.error;
  return result.ok ? result.body : std::string();
}

std::string ServerIntegrationManager::DownloadText(hh::Platform& platform, const std::string& url,
                                                   std::string& failure) {
  std::unique_ptr<hh::HttpRequest> request = platform.StartHttpGet(url, DownloadOptions());
  // Blocks until the answer is in; a platform that cannot block returns false and gets its own
  // failure text.
  if (!request->Wait()) {
    failure = "this platform cannot wait for the answer from " + url;
    return std::string();
  }
  return BodyOf(*request, failure);
}

bool ServerIntegrationManager::ParseDocument(std::string_view text, ServerDataAds& out, std::string& fault,
                                             std::vector<std::string>* warnings) {
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before any other use.
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    fault = "the document is not JSON";
    return false;
  }
  // Text such as [1] is valid JSON but has no keys to look up.
  if (!doc.is_object()) {
    fault = "the document is JSON but not an object";
    return false;
  }
  // Filled apart from out and moved there at the end, so a rejected document leaves the caller's
  // record as it was.
  ServerDataAds parsed;
  TextReader reader{doc, warnings, {}};
  parsed.Fields(reader);
  // Must follow Fields, since the reader's list of known keys is complete only then.
  if (warnings)
    for (auto& [key, value] : doc.items())
      if (!reader.known.count(key)) warnings->push_back("\"" + key + "\": not a configuration key; ignored");
  out = std::move(parsed);
  return true;
}

template <class T>
std::optional<T> ServerIntegrationManager::_download_serialized_json_data(hh::HttpRequest& request, std::string& failure,
                                                                          std::string& fault) {
  std::string text = BodyOf(request, failure);
  // Empty text gives a record with all fields absent, which Apply turns into fallback values. It
  // covers a failed download as well as an empty answer; nullopt is kept for text that does not
  // parse.
  if (text.empty()) return T{};
  T record;
  if (!ParseDocument(text, record, fault)) return std::nullopt;
  return record;
}

void ServerIntegrationManager::GdataInititalizationFromServer() {
  std::string url = UrlOverride ? *UrlOverride : URL;
  // The platform answers between frames (desktop: on a thread of its own; web: the browser's fetch);
  // the record is written on the main loop once the answer is in.
  std::shared_ptr<hh::HttpRequest> request = runtime().platform().StartHttpGet(url, DownloadOptions());
  // The step captures this pointer and not the component, so it does not rely on the component
  // still existing when the answer arrives.
  MonetizationData* record = MData;
  runtime().HoldStartSteps([request, url, record](bool wait) {
    // False means not finished yet. The step blocks only when wait is true, and still reports
    // false if waiting is impossible.
    if (!request->Done() && !(wait && request->Wait())) return false;
    std::string failure, fault;
    std::optional<ServerDataAds> data = _download_serialized_json_data<ServerDataAds>(*request, failure, fault);
    if (!data) {
      hh::Log::Error("Ad configuration from " + url + " could not be read: " + fault +
                     "; the stored configuration stays");
      // Finished as well: the answer is already in, so another try would read the same text.
      return true;
    }
    if (!failure.empty())
      hh::Log::Warning("Ad configuration download from " + url + " failed: " + failure + "; using the fallback values");
    // No warning list is passed here, so unrecognised words fall back silently.
    Apply(*data, *record, nullptr);
    return true;
  });
}

// Matching is exact, so "high" returns the given value, as does an absent text. The codes must
// agree with MonetizationManager::ByCode.
int ServerIntegrationManager::PrioritySetFromServer(const std::optional<std::string>& ServerData, int value) {
  if (ServerData == "Video") return 0;
  if (ServerData == "High") return 1;
  if (ServerData == "Med") return 2;
  if (ServerData == "Low") return 3;
  return value;
}

// The codes must agree with the two branches of MonetizationManager::PriorityBanner.
int ServerIntegrationManager::BannerPrioritySetFromServer(const std::optional<std::string>& ServerData, int value) {
  if (ServerData == "Video") return 0;
  if (ServerData == "Primary") return 1;
  return value;
}

bool ServerIntegrationManager::IsTestingCheckSetFromServer(const std::optional<std::string>& ServerData) {
  return ServerData == "true";
}

bool ServerIntegrationManager::ChecksSetFromServer(const std::optional<std::string>& ServerData) {
  if (ServerData == "true") return true;
  if (ServerData == "false") return false;
  // Absent or unknown means on, the opposite of the testing flag above.
  return true;
}

// Fallbacks are the constants given below, not the values already in m, so applying an empty
// record resets these fields.
void ServerIntegrationManager::Apply(const ServerDataAds& d, MonetizationData& m, std::vector<std::string>* warnings) {
  // A present word that its rule does not take falls back; the adconfig command lists it.
  auto note = [warnings](const char* key, const std::optional<std::string>& value, bool recognised, auto fallback) {
    // Absent values are not reported. The word "Top" under FirstPriorityInterstitial gives
    // "FirstPriorityInterstitial": "Top" is not recognised; using 1.
    if (warnings && value && !recognised)
      warnings->push_back(std::string("\"") + key + "\": " + Quoted(value) + " is not recognised; using " +
                          nlohmann::json(fallback).dump());
  };
  auto priority = [&](const char* key, const std::optional<std::string>& value, int fallback) {
    int result = PrioritySetFromServer(value, fallback);
    // Repeats the words of PrioritySetFromServer, because its result cannot show whether a
    // fallback was used; a new word belongs in both places.
    note(key, value, value == "Video" || value == "High" || value == "Med" || value == "Low", fallback);
    return result;
  };
  auto banner = [&](const char* key, const std::optional<std::string>& value, int fallback) {
    int result = BannerPrioritySetFromServer(value, fallback);
    note(key, value, value == "Video" || value == "Primary", fallback);
    return result;
  };
  auto check = [&](const char* key, const std::optional<std::string>& value) {
    bool result = ChecksSetFromServer(value);
    note(key, value, value == "true" || value == "false", true);
    return result;
  };

  m.isTesting = IsTestingCheckSetFromServer(d.isTesting);
  note("isTesting", d.isTesting, d.isTesting == "true" || d.isTesting == "false", false);
  // The fallback order is High, Med, Low, then Video. Each place falls back by itself: "Low" first
  // with the rest absent gives 3, 2, 3, 0, so Low is asked twice.
  m.FirstPriorityInterstitial = priority("FirstPriorityInterstitial", d.FirstPriorityInterstitial, 1);
  m.SecondPriorityInterstitial = priority("SecondPriorityInterstitial", d.SecondPriorityInterstitial, 2);
  m.ThirdPriorityInterstitial = priority("ThirdPriorityInterstitial", d.ThirdPriorityInterstitial, 3);
  m.FourthPriorityInterstitial = priority("FourthPriorityInterstitial", d.FourthPriorityInterstitial, 0);
  // Falls back to the primary network.
  m.FirstPriorityBanner = banner("FirstPriorityBanner", d.FirstPriorityBanner, 1);
  m.SecondPriorityBanner = banner("SecondPriorityBanner", d.SecondPriorityBanner, 0);
  m.FirstPriorityRewarded = priority("FirstPriorityRewarded", d.FirstPriorityRewarded, 1);
  m.SecondPriorityRewarded = priority("SecondPriorityRewarded", d.SecondPriorityRewarded, 2);
  m.ThirdPriorityRewarded = priority("ThirdPriorityRewarded", d.ThirdPriorityRewarded, 3);
  m.FourthPriorityRewarded = priority("FourthPriorityRewarded", d.FourthPriorityRewarded, 0);
  m.PlayButtonInterstitial = check("PlayButtonInterstitial", d.PlayButtonInterstitial);
  m.LevelButtonInterstitial = check("LevelButtonInterstitial", d.LevelButtonInterstitial);
  m.PauseButtonInterstitial = check("PauseButtonInterstitial", d.PauseButtonInterstitial);
  m.LevelCompleteInterstitial = check("LevelCompleteInterstitial", d.LevelCompleteInterstitial);
  m.LevelFailInterstitial = check("LevelFailInterstitial", d.LevelFailInterstitial);
  // Key and field differ in name here and in the next line, so searching for the key alone does
  // not find the readers of the value.
  m.MenuButtonInterstitial = check("MainMenuInterstitial", d.MainMenuInterstitial);
  m.RewardedVideo = check("Rewarded", d.Rewarded);
  m.GamePlayBanner = check("GamePlayBanner", d.GamePlayBanner);
  m.OtherBanner = check("OtherBanner", d.OtherBanner);
  m.FirstLoadingSceneBB = check("FirstLoadingSceneBB", d.FirstLoadingSceneBB);
  m.MainMenuSceneBB = check("MainMenuSceneBB", d.MainMenuSceneBB);
  m.OtherSceneBB = check("OtherSceneBB", d.OtherSceneBB);
  m.LoadingSceneBB = check("LoadingSceneBB", d.LoadingSceneBB);
  m.PausePanelBB = check("PausePanelBB", d.PausePanelBB);
  m.LevelCompletePanelBB = check("LevelCompletePanelBB", d.LevelCompletePanelBB);
  m.LevelFailPanelBB = check("LevelFailPanelBB", d.LevelFailPanelBB);
}
