/*
 * Keeps what is on screen: one slot for a full-screen ad and a list of banners. ShowFullScreen
 * fills the slot; Press, or Tick at a video's end, empties it through Close, which tells the
 * network by callback. Video time is kept as an end time on the NetworkSteps clock, so pausing
 * shifts that end. State copies it all into a snapshot for drawing. Nothing is locked, so calls
 * must stay on one thread.
 */
#include "sdk/ads/test_ads.h"

#include "sdk/ads/network_steps.h"


#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace sdk {
namespace {

// The size in units is kept beside the rectangle because SetScreenSize must compute the fractions
// afresh.
struct Banner {
  int id;
  BannerOverlay overlay;
  float width, height;
};

struct Showing {
  FullScreenAd ad;
  double endsAt = 0;  // rewarded
};

struct Overlay {
  std::optional<Showing> showing;
  std::vector<Banner> banners;
  int nextBannerId = 1;
  float screenWidth = 640, screenHeight = 360;  // landscape phone, in size units
  std::optional<double> pausedAt;  // real time
};

Overlay& S() {
  static Overlay state;
  return state;
}

// Controls stand near the card's top right corner, a tenth of the screen's height tall, kept clear of
// a phone's notch and rounded corners (6 % in from the right, 7.5 % down from the top).
ScreenRect CloseRect() { return {0.88f, 0.075f, 0.06f, 0.1f}; }
// Its right edge, 0.74 + 0.2 = 0.94, matches the close control's 0.88 + 0.06.
ScreenRect SkipRect() { return {0.74f, 0.075f, 0.2f, 0.1f}; }

// Clears the overlay first so that a close handler may show the next ad.
void Close(bool watched) {
  if (!S().showing) return;
  // Moved out so that the callback outlives the reset and is not destroyed or replaced while it
  // runs.
  FullScreenAd ad = std::move(S().showing->ad);
  S().showing.reset();
  if (ad.onClosed) ad.onClosed(watched);
}

}  // namespace

const char* AnchorName(Anchor anchor) {
  switch (anchor) {
    case Anchor::TopLeft: return "top-left";
    case Anchor::TopCenter: return "top-center";
    case Anchor::TopRight: return "top-right";
    case Anchor::BottomLeft: return "bottom-left";
    case Anchor::BottomCenter: return "bottom-center";
    case Anchor::BottomRight: return "bottom-right";
    case Anchor::Center: return "center";
  }
  return "?";
}

bool TestAds::ShowFullScreen(FullScreenAd ad) {
  if (S().showing) return false;
  // Worked out before `ad` is moved from. For an interstitial the value is unused, as Tick ends
  // videos alone.
  double endsAt = NetworkSteps::Now() + (ad.kind == FullScreenKind::RewardedVideo ? ad.video : 0);
  S().showing = Showing{std::move(ad), endsAt};
  return true;
}

bool TestAds::ShowingFullScreen() { return S().showing.has_value(); }

bool TestAds::Press(std::string_view control) {
  if (!S().showing) return false;
  bool rewarded = S().showing->ad.kind == FullScreenKind::RewardedVideo;
  // Each kind has a single live control, so the other kind's name is refused.
  if (control != (rewarded ? kAdSkipButton : kAdCloseButton)) return false;
  Close(false);
  return true;
}

int TestAds::NewBannerId() { return S().nextBannerId++; }

void TestAds::PlaceBanner(int id, std::string network, std::string unit, std::string format, Anchor anchor,
                          float widthUnits, float heightUnits) {
  BannerOverlay overlay{std::move(network), std::move(unit), std::move(format), anchor,
                        BannerRect(anchor, widthUnits, heightUnits)};
  auto& banners = S().banners;
  auto it = std::find_if(banners.begin(), banners.end(), [id](const Banner& b) { return b.id == id; });
  // Replacing in place keeps the banner's position in the list that State returns.
  if (it != banners.end()) *it = Banner{id, std::move(overlay), widthUnits, heightUnits};
  else banners.push_back(Banner{id, std::move(overlay), widthUnits, heightUnits});
}

void TestAds::RemoveBanner(int id) {
  std::erase_if(S().banners, [id](const Banner& b) { return b.id == id; });
}

void TestAds::SetScreenSize(float widthUnits, float heightUnits) {
  // BannerRect divides by these sizes, so zero or negative ones are ignored.
  if (widthUnits <= 0 || heightUnits <= 0) return;
  S().screenWidth = widthUnits;
  S().screenHeight = heightUnits;
  for (Banner& b : S().banners) b.overlay.rect = BannerRect(b.overlay.anchor, b.width, b.height);
}

// On the default 640 by 360 screen a 320 by 50 banner at the bottom centre gets w = 0.5 and h =
// 0.139, so x = 0.25 and y = 0.861. An oversized banner is cut to 1, which puts its edge at 0.
ScreenRect TestAds::BannerRect(Anchor anchor, float widthUnits, float heightUnits) {
  float w = std::min(1.0f, widthUnits / S().screenWidth);
  float h = std::min(1.0f, heightUnits / S().screenHeight);
  float left = 0, center = (1 - w) / 2, right = 1 - w;
  float top = 0, middle = (1 - h) / 2, bottom = 1 - h;
  switch (anchor) {
    case Anchor::TopLeft: return {left, top, w, h};
    case Anchor::TopCenter: return {center, top, w, h};
    case Anchor::TopRight: return {right, top, w, h};
    case Anchor::BottomLeft: return {left, bottom, w, h};
    case Anchor::BottomCenter: return {center, bottom, w, h};
    case Anchor::BottomRight: return {right, bottom, w, h};
    case Anchor::Center: return {center, middle, w, h};
  }
  return {};
}

OverlayState TestAds::State() {
  OverlayState out;
  for (const Banner& b : S().banners) out.banners.push_back(b.overlay);
  if (!S().showing) return out;
  const Showing& s = *S().showing;
  out.fullScreen = true;
  out.kind = s.ad.kind;
  out.network = s.ad.network;
  out.unit = s.ad.unit;
  out.card = {0, 0, 1, 1};
  if (s.ad.kind == FullScreenKind::RewardedVideo) {
    double now = S().pausedAt.value_or(NetworkSteps::Now());
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The small subtraction
    // stops a rounding error just above 5 from reading 6.
    out.countdown = static_cast<int>(std::ceil(std::max(0.0, s.endsAt - now) - 1e-9));
    out.controls[kAdSkipButton] = SkipRect();
  } else {
    out.controls[kAdCloseButton] = CloseRect();
  }
  return out;
}

void TestAds::SetPaused(bool paused) {
  // A repeated pause must not overwrite `pausedAt`, or the time already waited would be lost.
  if (paused == S().pausedAt.has_value()) return;
  if (paused) {
    S().pausedAt = NetworkSteps::Now();
    return;
  }
  // A video due at 30, paused at 10 and resumed at 25 now ends at 45, with 20 seconds left as
  // before.
  if (S().showing) S().showing->endsAt += NetworkSteps::Now() - *S().pausedAt;
  S().pausedAt.reset();
}

bool TestAds::Paused() { return S().pausedAt.has_value(); }

void TestAds::Tick() {
  if (S().pausedAt || !S().showing || S().showing->ad.kind != FullScreenKind::RewardedVideo) return;
  if (NetworkSteps::Now() < S().showing->endsAt) return;
  // The callback is copied before the call, so it survives a change to the overlay. The slot is
  // still taken while it runs; a new ad can be shown from the close callback instead.
  if (auto watched = S().showing->ad.onWatched) watched();
  Close(true);
}

// An ad on screen is dropped without its callbacks, and a pause is lifted; the screen size carries
// over.
void TestAds::ResetSession() {
  // Banner ids stay unique across sessions: a view from before may still be released later.
  Overlay fresh;
  fresh.nextBannerId = S().nextBannerId;
  fresh.screenWidth = S().screenWidth;
  fresh.screenHeight = S().screenHeight;
  S() = std::move(fresh);
}

}  // namespace sdk
