/*
 * Turns control names into pointer events: a name is looked up, an uncovered point on it is
 * chosen, and Down, Move and Up leave through Send. The shared state is held_, which keeps one
 * finger per control name, with its id and last position, from its Down until its Up. A tap's Up
 * is sent by Tick, so Tick has to run ahead of the frame's new taps, or a touch would go down and
 * up within one frame.
 */
#include "bot/ControlFinger.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_service.h"
#include "sdk/ads/test_ads.h"

#include <array>

namespace {

// A push moves the finger once it is this share of the stick's travel off: about four degrees.
constexpr float kPushSlack = 0.07f;

bool Inside(const hh::Rect& r, hh::Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h; }

// Works in fractions of the screen, and counts all four edges as inside, so a point on a banner's
// very border is avoided too.
bool Inside(const sdk::ScreenRect& r, hh::Vec2 fraction) {
  return fraction.x >= r.x && fraction.y >= r.y && fraction.x <= r.x + r.width && fraction.y <= r.y + r.height;
}

// True when `object` is `control` or lies below it: a touch there reaches the control.
bool Within(const hh::GameObject* object, const hh::GameObject& control) {
  // The touch target may be a child of the control, so the search climbs through the parents; a
  // null object matches nothing.
  for (const hh::Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent())
    if (&t->gameObject() == &control) return true;
  return false;
}

}  // namespace

std::optional<hh::Vec2> ControlFinger::PressPoint(const std::string& name) const {
  hh::GameObject* control = runtime_.Find(name);
  if (!control) return std::nullopt;
  auto rect = runtime_.ui().ScreenRect(*control);
  // A rectangle thinner than one pixel is treated as not on screen.
  if (!rect || rect->w < 1 || rect->h < 1) return std::nullopt;
  const sdk::OverlayState overlay = sdk::TestAds::State();
  if (overlay.fullScreen) return std::nullopt;
  const hh::Vec2 screen = runtime_.input().ScreenSize();
  // The centre first, then the rest of a 3 x 3 grid: a banner may cover part of a control.
  static constexpr std::array<hh::Vec2, 9> kSpots{{{0.5f, 0.5f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f},
                                                   {0.5f, 0.7f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.3f, 0.7f},
                                                   {0.7f, 0.7f}}};
  for (hh::Vec2 spot : kSpots) {
    hh::Vec2 p{rect->x + rect->w * spot.x, rect->y + rect->h * spot.y};
    bool covered = false;
    // Banner rectangles are fractions while p is in pixels, hence the division: x = 250 on a
    // screen 1000 wide is compared as 0.25.
    for (const auto& banner : overlay.banners) covered = covered || Inside(banner.rect, p / screen);
    if (covered) continue;
    hh::Component* target = runtime_.ui().TargetAt(p);
    if (target && Within(&target->gameObject(), *control)) return p;
  }
  return std::nullopt;
}

void ControlFinger::Send(int finger, hh::PointerPhase phase, hh::Vec2 at) {
  if (outlet_) outlet_(finger, phase, at);
  else runtime_.input().InjectPointer(finger, phase, at);
}

bool ControlFinger::OverlayShowing() { return sdk::TestAds::ShowingFullScreen(); }

bool ControlFinger::OverlayHas(const std::string& control) {
  return sdk::TestAds::State().controls.count(control) != 0;
}

void ControlFinger::Down(const std::string& name, hh::Vec2 at, bool lift) {
  // One finger per name: a second tap on a held control sends nothing, though Tap still returns
  // true.
  if (held_.count(name)) return;
  Finger finger{nextId_++, at, at, lift};
  held_[name] = finger;
  Send(finger.id, hh::PointerPhase::Down, at);
}

bool ControlFinger::Tap(const std::string& name) {
  auto at = PressPoint(name);
  if (!at) return false;
  Down(name, *at, true);
  return true;
}

bool ControlFinger::TapOverlay(const std::string& control) {
  const sdk::OverlayState overlay = sdk::TestAds::State();
  auto it = overlay.controls.find(control);
  if (it == overlay.controls.end()) return false;
  const sdk::ScreenRect& r = it->second;
  // The centre as a fraction, scaled to pixels: x = 0.8 with width 0.1 on a screen 1000 wide gives
  // 850.
  Down(control, hh::Vec2{r.x + r.width / 2, r.y + r.height / 2} * runtime_.input().ScreenSize(), true);
  return true;
}

bool ControlFinger::Press(const std::string& name) {
  if (held_.count(name)) return true;
  auto at = PressPoint(name);
  if (!at) return false;
  Down(name, *at, false);
  return true;
}

bool ControlFinger::Push(const std::string& name, hh::Vec2 axes) {
  if (axes == hh::Vec2(0, 0)) {
    Release(name);
    return true;
  }
  hh::GameObject* control = runtime_.Find(name);
  hh::Joystick* stick = control ? control->GetComponent<hh::Joystick>() : nullptr;
  auto node = control ? runtime_.ui().NodeOf(*control) : std::nullopt;
  // Press comes last in this test, so a missing stick or node leaves no new finger down.
  if (!stick || !node || !Press(name)) return false;
  Finger& finger = held_.at(name);
  const float travel = stick->radius * node->scale;
  // Measured from the landing point, not the current one, so repeating the same push does not add
  // up. With radius 50 and scale 2 the travel is 100 pixels; axes (0, 1) aim 100 pixels above the
  // landing point, and changes of up to 7 pixels are ignored.
  const hh::Vec2 to = finger.landed + hh::Vec2(axes.x, -axes.y) * travel;  // screen y runs down
  if (glm::length(to - finger.at) <= kPushSlack * travel) return true;
  finger.at = to;
  Send(finger.id, hh::PointerPhase::Move, to);
  return true;
}

bool ControlFinger::Drag(const std::string& name, hh::Vec2 pixels) {
  hh::GameObject* area = runtime_.Find(name);
  const auto rect = area ? runtime_.ui().ScreenRect(*area) : std::nullopt;
  if (!rect) return false;
  // For an area from x = 0 to 400, a finger at 390 moved by 20 would leave it, so it is lifted;
  // Press then lands at 200 if the centre is free, and the move ends at 220.
  if (auto it = held_.find(name); it != held_.end() && !Inside(*rect, it->second.at + pixels)) Release(name);
  if (!Press(name)) return false;
  Finger& finger = held_.at(name);
  finger.drag = true;
  finger.rested = 0;
  finger.at += pixels;
  Send(finger.id, hh::PointerPhase::Move, finger.at);
  return true;
}

void ControlFinger::Release(const std::string& name) {
  auto it = held_.find(name);
  if (it == held_.end()) return;
  Send(it->second.id, hh::PointerPhase::Up, it->second.at);
  held_.erase(it);
}

void ControlFinger::Tick() {
  for (auto it = held_.begin(); it != held_.end();) {
    Finger& finger = it->second;
    // Taps lift at once; a drag lifts on the sixteenth Tick in a row without a move. Fingers from
    // Press or Push stay down until released.
    if (!finger.lift && !(finger.drag && ++finger.rested > kRestFrames)) {
      ++it;
      continue;
    }
    Send(finger.id, hh::PointerPhase::Up, finger.at);
    it = held_.erase(it);
  }
}

void ControlFinger::ReleaseAll() {
  for (auto& [name, finger] : held_) Send(finger.id, hh::PointerPhase::Up, finger.at);
  held_.clear();
}
