// ServerIntegrationManager: the ad configuration loader. When it is created in the first scene it
// downloads the configuration document from its designer-set address (at most 3 s in all, name lookup
// included, at most 64 KiB), reads it into ServerDataAds and overwrites every used field of the shared
// MonetizationData, each by its rule and fallback. The platform answers the download between frames
// while the first screen is drawn; every first-frame step of the scene (the mediation manager's, which reads the
// record, among them) waits until the record is written. A failed download gives every fallback and
// logs why, once, as a warning; a document that cannot be parsed changes nothing and logs an error.
// Depends on core, the scene registry, the platform's HTTP GET and nlohmann/json.
#pragma once

#include "engine/core/runtime.h"
#include "engine/platform/http.h"
#include "game/monetization/ServerDataAds.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MonetizationData;
namespace hh {
class Platform;
}

class ServerIntegrationManager : public hh::Component {
 public:
  static constexpr const char* kDefaultUrl = "http://127.0.0.1:8765/adconfig.json";
  static constexpr double kDownloadSeconds = 3.0;          // the whole download, connection included
  static constexpr size_t kMaxDocumentBytes = 64 * 1024;   // a longer body counts as a failed download

  std::string URL = kDefaultUrl;
  MonetizationData* MData = nullptr;

  // The command line's --ads-config-url: used in place of URL for this run when set.
  static inline std::optional<std::string> UrlOverride;

  ServerIntegrationManager();

  template <class V>
  void Fields(V& v) {
    v("URL", URL);
    v("MData", MData);
  }

  void OnCreate() override { GdataInititalizationFromServer(); }

  // The pieces of the load, shared with the adconfig command. `warnings` (optional) collects words
  // no rule recognises, values that are not texts and keys the record does not know.
  // The body, or empty with `failure` saying why the download failed.
  static std::string DownloadText(hh::Platform& platform, const std::string& url, std::string& failure);
  static bool ParseDocument(std::string_view text, ServerDataAds& out, std::string& fault,
                            std::vector<std::string>* warnings = nullptr);
  static void Apply(const ServerDataAds& data, MonetizationData& record, std::vector<std::string>* warnings = nullptr);

 private:
  static hh::HttpOptions DownloadOptions();
  // The answered request's body, or empty with `failure` saying why.
  static std::string BodyOf(hh::HttpRequest& request, std::string& failure);
  // From an answered request: an empty record for a failed download (`failure` says why) or an empty
  // body; nothing (with the fault) for a body that cannot be parsed.
  template <class T>
  static std::optional<T> _download_serialized_json_data(hh::HttpRequest& request, std::string& failure,
                                                          std::string& fault);
  void GdataInititalizationFromServer();
  static int PrioritySetFromServer(const std::optional<std::string>& ServerData, int value);
  static int BannerPrioritySetFromServer(const std::optional<std::string>& ServerData, int value);
  static bool IsTestingCheckSetFromServer(const std::optional<std::string>& ServerData);
  static bool ChecksSetFromServer(const std::optional<std::string>& ServerData);
};
