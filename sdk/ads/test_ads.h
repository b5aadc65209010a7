// The test ads both stand-in networks show: one full-screen ad at a time (an interstitial card with a
// close control, or a rewarded video that runs for its length with a countdown and a skip control)
// and any number of banners at their anchors. This is the overlay's STATE; the UI draws it and the
// script runner presses its controls by name ("AdCloseButton", "AdSkipButton").
// Rectangles are fractions of the screen, origin top-left. Time is the runtime's real time.
// Depends on core (time) only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

inline constexpr const char* kAdCloseButton = "AdCloseButton";
inline constexpr const char* kAdSkipButton = "AdSkipButton";

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The seven places a banner can stand.
enum class Anchor { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };
const char* AnchorName(Anchor anchor);  // "top-left", "top-center", ... "center"

enum class FullScreenKind { Interstitial, RewardedVideo };

// What a network hands the overlay to show.
struct FullScreenAd {
  FullScreenKind kind = FullScreenKind::Interstitial;
  std::string network;  // "primary" or "video"
  std::string unit;     // ad unit or placement
  double video = 0;     // rewarded: seconds of real time
  std::function<void()> onWatched;            // the video reached its end; the close follows
  std::function<void(bool watched)> onClosed;
};

struct BannerOverlay {
  std::string network;
  std::string unit;
  std::string format;  // "banner" or "bigbanner"
  Anchor anchor = Anchor::BottomCenter;
  ScreenRect rect;
};

struct OverlayState {
  bool fullScreen = false;
  FullScreenKind kind = FullScreenKind::Interstitial;
  std::string network;
  std::string unit;
  ScreenRect card;                               // the whole screen while showing
  int countdown = 0;                             // rewarded: whole seconds left
  std::map<std::string, ScreenRect> controls;    // live controls by name
  std::vector<BannerOverlay> banners;            // in the order they were placed
};

class TestAds {
 public:
  // False (and nothing shown) while another full-screen ad is up.
  static bool ShowFullScreen(FullScreenAd ad);
  static bool ShowingFullScreen();
  // Presses a live control as a tap on it would; false when no such control is live.
  static bool Press(std::string_view control);

  // Banners by an id that the network keeps; placing again moves or resizes.
  static int NewBannerId();
  static void PlaceBanner(int id, std::string network, std::string unit, std::string format, Anchor anchor,
                          float widthUnits, float heightUnits);
  static void RemoveBanner(int id);

  // The screen in the networks' size units (density-independent points), for banner rectangles.
  static void SetScreenSize(float widthUnits, float heightUnits);
  static ScreenRect BannerRect(Anchor anchor, float widthUnits, float heightUnits);

  static OverlayState State();

  // While the app is in the background a running video holds where it is: its countdown and its end
  // wait until SetPaused(false).
  static void SetPaused(bool paused);
  static bool Paused();

  // Runs each frame (video end); ResetSession drops everything shown.
  static void Tick();
  static void ResetSession();
};

}  // namespace sdk
