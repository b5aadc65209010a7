// The second ad network's SDK as the game calls it, a video network addressed by a game id and
// placements: initialisation with a game id and a test flag; readiness of the default placement and
// of named placements; show of the default placement, and of a named placement with a result handler
// (finished, skipped, failed) called on the main thread; a banner with seven positions shown for a
// placement and hidden without being destroyed; the player's consent to personalised ads. A binding
// (the stand-in in sdk/ads, a phone's real SDK) implements VideoAdsSdk. Depends on std.
#pragma once

#include <functional>
#include <string_view>

namespace sdk::video {

inline constexpr const char* kDefaultPlacement = "video";

enum class ShowResult { Finished, Skipped, Failed };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

class VideoAdsSdk {
 public:
  virtual ~VideoAdsSdk() = default;
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsReady() = 0;  // the default placement
  virtual bool IsReady(std::string_view placementId) = 0;
  virtual void Show() = 0;  // the default placement, as an interstitial
  virtual void Show(std::string_view placementId, ShowOptions options) = 0;  // a rewarded video
  virtual void SetPersonalisedAds(bool consent) = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(std::string_view placementId) = 0;  // shows only when the placement is ready
  virtual void HideBanner() = 0;                              // kept for the next show
};

}  // namespace sdk::video
