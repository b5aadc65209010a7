/*
 * Turns an SDL event into at most one Inject call, which only queues it for the service's next
 * input stage. Finger positions are scaled by the screen size and mouse positions by
 * pixelsPerPoint, so both arrive in screen pixels. Finger ids live in one static map for the whole
 * process, and an id is freed when its finger lifts.
 */
#include "engine/input/sdl_input.h"

#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <optional>

namespace hh {
namespace {

// Keycodes follow the keyboard layout, so W means the key that types w, wherever it sits. Unmapped
// keys give nullopt.
std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
    case SDLK_SPACE: return Key::Space;
    default: return std::nullopt;
  }
}

// SDL finger ids are large and reused; pointers get small ids from 1 while the finger touches.
int PointerIdOf(SDL_FingerID finger, bool release) {
  static std::map<SDL_FingerID, int> ids;
  auto it = ids.find(finger);
  if (it == ids.end()) {
    // Takes the smallest free id: with 1, 2 and 3 in use, once 2 lifts the next finger becomes 2.
    int next = 1;
    while (std::any_of(ids.begin(), ids.end(), [next](auto& kv) { return kv.second == next; })) ++next;
    it = ids.emplace(finger, next).first;
  }
  // Read before the erase, which invalidates the iterator.
  int id = it->second;
  if (release) ids.erase(it);
  return id;
}

}  // namespace

void ConfigureSdlTouch() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

bool FeedSdlEvent(InputService& input, const SDL_Event& event, Vec2 pixelsPerPoint) {
  Vec2 screen = input.ScreenSize();
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      PointerPhase phase = event.type == SDL_FINGERDOWN   ? PointerPhase::Down
                           : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                        : PointerPhase::Move;
      int id = PointerIdOf(event.tfinger.fingerId, phase == PointerPhase::Up);
      // SDL reports fingers in 0..1 of the window: (0.5, 0.25) on 1280 x 720 is (640, 180).
      input.InjectPointer(id, phase, Vec2(event.tfinger.x, event.tfinger.y) * screen);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Ignored clicks still return true, as they are input events even though nothing is queued.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      input.InjectPointer(kMousePointer, event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                           Vec2(event.button.x, event.button.y) * pixelsPerPoint);
      return true;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held, so hovering never reaches the router.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) return true;
      input.InjectPointer(kMousePointer, PointerPhase::Move, Vec2(event.motion.x, event.motion.y) * pixelsPerPoint);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so holding a key queues a single down.
      if (event.key.repeat) return true;
      if (auto key = KeyOf(event.key.keysym.sym)) input.InjectKey(*key, event.type == SDL_KEYDOWN);
      return true;
    case SDL_TEXTINPUT:
      input.InjectText(event.text.text);
      return true;
    default:
      return false;
  }
}

}  // namespace hh
