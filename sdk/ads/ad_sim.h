// Simulation settings of the stand-in ad networks: for each ad unit (primary network) and placement
// (second network) whether a request fills, how long a load takes and how long a rewarded video runs,
// read from the `--ads-sim` file (format in sdk/README.md). Without a file every unit and placement
// fills after one second. Settings are configuration: a runtime reset keeps them.
// Depends on nlohmann/json and the log.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sdk {

struct AdSimEntry {
  bool fill = true;          // a load succeeds; false: it fails with "no fill"
  double latency = 1.0;      // seconds of real time from a load request to its outcome
  double video = 5.0;        // seconds of real time a rewarded video runs
  bool failShow = false;     // a show of a loaded ad fails
};

struct AdSimSettings {
  AdSimEntry defaults;
  std::map<std::string, AdSimEntry, std::less<>> units;       // primary network, by ad unit id
  std::map<std::string, AdSimEntry, std::less<>> placements;  // second network, by placement id
};

class AdSim {
 public:
  // Parses settings text; on a fault returns false with the reason and keeps the current settings.
  static bool LoadText(std::string_view text, std::string& error);
  static bool LoadFile(const std::string& path, std::string& error);
  static void Set(AdSimSettings settings);
  static void Restore();  // every unit and placement fills after one second
  static const AdSimSettings& Settings();

  static AdSimEntry ForUnit(std::string_view unit);
  static AdSimEntry ForPlacement(std::string_view placement);
};

}  // namespace sdk
