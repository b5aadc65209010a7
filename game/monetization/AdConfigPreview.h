// AdConfigPreview: the MonetizationData record that a configuration document yields, as the game
// would make it, with the words that no rule recognises and, when it fell back, why. Read from a file
// or downloaded; `hushhouse adconfig` prints it.
// Depends on the configuration loader's rules.
#pragma once

#include "game/monetization/MonetizationData.h"

#include <string>
#include <vector>

namespace hh {
class Platform;
}

class AdConfigPreview {
 public:
  enum class Outcome {
    Applied,         // the document's values over the fallbacks
    Unreadable,      // the file could not be read: no record
    Unparsed,        // the document is no configuration: the record as shipped
    DownloadFailed,  // the fallback values, as the game would use them
  };

  static AdConfigPreview FromFile(const std::string& path);
  static AdConfigPreview FromUrl(hh::Platform& platform, const std::string& url);

  Outcome outcome = Outcome::Applied;
  std::string reason;                 // why, unless Applied
  MonetizationData record = MonetizationData::Shipped();
  std::vector<std::string> warnings;  // words that no rule recognises (not for Unparsed)

 private:
  void Resolve(const std::string& text);
};
