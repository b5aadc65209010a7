/*
 * Draws the current test ads over the frame and decides, pointer by pointer, whether input belongs
 * to the ad or goes on to the next router. Painting and routing each fetch the ad state anew and
 * scale its rectangles, given as shares of the screen, to pixels, so what is seen and what can be
 * hit come from the same data. One static overlay and one static set of captured pointer ids serve
 * the whole process; the set ties a pointer's later events to where it went down.
 */
#include "app/hushhouse/ad_overlay.h"

#include "engine/core/runtime.h"
#include "engine/render/render_service.h"
#include "engine/ui/strings.h"
#include "sdk/ads/test_ads.h"

#include <cmath>
#include <set>
#include <string>

namespace hh {

namespace {

const Color kCard{0.05f, 0.07f, 0.14f, 1.0f};
const Color kBanner{0.95f, 0.78f, 0.35f, 0.95f};
const Color kControl{0.93f, 0.93f, 0.97f, 1.0f};
const Color kInk{0.08f, 0.09f, 0.16f, 1.0f};

Rect ToPixels(const sdk::ScreenRect& r, Vec2 screen) {
  return {r.x * screen.x, r.y * screen.y, r.width * screen.x, r.height * screen.y};
}

bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h; }

// A label's size: a share of the box's height, shrunk until one line fits its width.
float FitSize(const std::string& label, const Rect& r, float heightShare) {
  // A box 100 high with a share of 0.32 starts at 32; if the label then measures 400 in a box 300
  // wide, the size becomes 32 * 270 / 400 = 21.6. The floors of 12 and 10 take precedence in very
  // small boxes.
  float size = std::max(12.0f, r.h * heightShare);
  float width = Painter2D::MeasureText(label, {.size = size, .wrap = false, .bold = true}).x;
  if (width > r.w * 0.9f && width > 0) size = std::max(10.0f, size * r.w * 0.9f / width);
  return size;
}

void Paint(RenderService& render) {
  Painter2D& p = render.Painter();
  Vec2 screen = p.ScreenSize();
  sdk::OverlayState state = sdk::TestAds::State();
  for (const auto& banner : state.banners) {
    Rect r = ToPixels(banner.rect, screen);
    p.FillRect(r, kBanner);
    std::string label(Strings::Tr(banner.format == "bigbanner" ? "Test ad · big banner" : "Test ad · banner"));
    p.DrawText(label, r, {.size = FitSize(label, r, 0.32f), .color = kInk, .align = TextAlign::Center,
                          .valign = TextVAlign::Middle, .bold = true});
  }
  // The banners are already painted, so the full-screen card covers them.
  if (!state.fullScreen) return;
  Rect card = ToPixels(state.card, screen);
  p.FillRect(card, kCard);
  bool video = state.kind == sdk::FullScreenKind::RewardedVideo;
  std::string title(Strings::Tr(video ? "Test ad · rewarded video" : "Test ad · interstitial"));
  // Text follows the screen's height, not the card's: at 1080 pixels a unit is 54 and the title's
  // size 75.6.
  float unit = screen.y / 20.0f;
  p.DrawText(title, {card.x, card.y + card.h * 0.30f, card.w, unit * 2}, {.size = unit * 1.4f, .color = kControl,
             .align = TextAlign::Center, .bold = true});
  p.DrawText(state.network + " · " + state.unit, {card.x, card.y + card.h * 0.42f, card.w, unit * 2},
             {.size = unit * 0.8f, .color = {0.7f, 0.75f, 0.9f, 1}, .align = TextAlign::Center});
  if (video) {
    p.DrawText(std::to_string(state.countdown), {card.x, card.y + card.h * 0.55f, card.w, unit * 3},
               {.size = unit * 2.5f, .color = kBanner, .align = TextAlign::Center, .bold = true});
  }
  for (const auto& [name, rect] : state.controls) {
    Rect r = ToPixels(rect, screen);
    p.FillRect(r, kControl);
    std::string label(Strings::Tr(name == sdk::kAdCloseButton ? "X" : "Skip"));
    p.DrawText(label, r, {.size = FitSize(label, r, 0.45f), .color = kInk, .align = TextAlign::Center,
                          .valign = TextVAlign::Middle, .bold = true});
  }
}

AdOverlay& Instance() {
  static AdOverlay overlay;
  return overlay;
}

std::set<int>& Captured() {
  static std::set<int> ids;  // pointers that went down on the overlay
  return ids;
}

}  // namespace

void AdOverlay::Install(Runtime& runtime, PointerRouter* next) {
  // Both pointers are set before the router is registered, because Route needs them from its first
  // event. They are not owned, so the runtime and next must outlive the routing.
  Instance().next_ = next;
  Instance().input_ = &runtime.input();
  runtime.input().SetRouter(&Instance());
  runtime.AddStep(Stage::Overlay, "ad overlay", [&runtime] { Paint(runtime.render()); });
}

void AdOverlay::Route(const PointerEvent& event) {
  Vec2 screen = input_->ScreenSize();
  sdk::OverlayState state = sdk::TestAds::State();
  bool captured = Captured().count(event.id) != 0;
  if (event.phase == PointerPhase::Down) {
    bool onBanner = false;
    for (const auto& b : state.banners) onBanner = onBanner || Inside(ToPixels(b.rect, screen), event.position);
    // Capture keeps this pointer's moves and release from next_ even if the ad goes away
    // meanwhile. A pointer that went down before the ad appeared is not in the set, so next_ also
    // gets the release of the press it saw.
    if (state.fullScreen || onBanner) {
      Captured().insert(event.id);
      return;
    }
  } else if (captured) {
    if (event.phase == PointerPhase::Up) {
      Captured().erase(event.id);
      // The release position alone picks the control, wherever on the overlay the press began.
      for (const auto& [name, rect] : state.controls)
        if (Inside(ToPixels(rect, screen), event.position)) sdk::TestAds::Press(name);
    }
    return;
  }
  if (next_) next_->Route(event);
}

void AdOverlay::AfterPointers() {
  if (next_) next_->AfterPointers();
}

}  // namespace hh
