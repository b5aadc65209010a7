#include "engine/input/input.h"

#include "engine/core/runtime.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace hh {
namespace {

struct KeyEvent {
  Key key;
  bool down;
};
struct TextEvent {
  std::string text;
};
struct LookEvent {
  Vec2 degrees;
};
struct ButtonEvent {
  std::string name;
  bool down;
};
using QueuedEvent = std::variant<PointerEvent, KeyEvent, TextEvent, LookEvent, ButtonEvent>;

struct ButtonState {
  bool held = false;
  bool wentDown = false;
  bool wentUp = false;
};

struct PointerState {
  bool down = false;
  Vec2 position{0, 0};
};

}  // namespace

struct InputService::State {
  Vec2 screen{1280, 720};
  std::vector<QueuedEvent> queue;
  bool inStage = false;

  std::map<int, PointerState> pointers;
  int primary = -1;
  bool primaryWentDown = false;

  std::map<std::string, ButtonState, std::less<>> buttons;
  std::array<bool, static_cast<size_t>(Key::kCount)> keys{};
  std::array<bool, static_cast<size_t>(Key::kCount)> keysDown{};
  std::string typed;
  bool textInput = false;

  Vec2 stick{0, 0};
  Vec2 lookDrag{0, 0};
  Vec2 lookTurn{0, 0};
  PointerRouter* router = nullptr;
};


InputService::InputService() : state_(std::make_unique<State>()) {}
InputService::~InputService() = default;

namespace {

using State = InputService::State;

State& S() { return Runtime::Get().input().state(); }

PointerRouter*& Router() { return S().router; }

void ApplyButton(const std::string& name, bool down) {
  ButtonState& b = S().buttons[name];
  if (down && !b.held) b.wentDown = true;
  if (!down && b.held) b.wentUp = true;
  b.held = down;
}

void ApplyPointer(PointerEvent e) {
  State& s = S();
  PointerState& p = s.pointers[e.id];
  if (e.phase == PointerPhase::Down) {
    bool anyDown = std::any_of(s.pointers.begin(), s.pointers.end(), [](auto& kv) { return kv.second.down; });
    if (!anyDown) {
      s.primary = e.id;
      s.primaryWentDown = true;
    }
    p.down = true;
    e.delta = {0, 0};
  } else {
    if (!p.down) return;  // moves and ups of a pointer that never went down mean nothing here
    e.delta = e.position - p.position;
    if (e.phase == PointerPhase::Up) {
      p.down = false;
      if (s.primary == e.id) s.primary = -1;
    }
  }
  p.position = e.position;
  if (PointerRouter* router = Router()) router->Route(e);
}

}  // namespace

void InputService::RunStage() {
  State& s = *state_;
  for (auto& [name, b] : s.buttons) b.wentDown = b.wentUp = false;
  s.keysDown.fill(false);
  s.typed.clear();
  s.primaryWentDown = false;
  s.stick = s.lookDrag = s.lookTurn = {0, 0};

  s.inStage = true;
  auto queue = std::move(s.queue);
  s.queue.clear();
  for (QueuedEvent& event : queue) {
    if (auto* p = std::get_if<PointerEvent>(&event)) ApplyPointer(*p);
    else if (auto* k = std::get_if<KeyEvent>(&event)) {
      auto i = static_cast<size_t>(k->key);
      if (k->down && !s.keys[i]) s.keysDown[i] = true;
      s.keys[i] = k->down;
    } else if (auto* t = std::get_if<TextEvent>(&event)) s.typed += t->text;
    else if (auto* l = std::get_if<LookEvent>(&event)) s.lookTurn += l->degrees;
    else if (auto* b = std::get_if<ButtonEvent>(&event)) ApplyButton(b->name, b->down);
  }
  if (PointerRouter* router = Router()) router->AfterPointers();
  s.inStage = false;
}

namespace {

void Queue(QueuedEvent event) {
  S().queue.push_back(std::move(event));
}

}  // namespace

void Input::SetScreenSize(Vec2 pixels) { S().screen = pixels; }
Vec2 Input::ScreenSize() { return S().screen; }
void Input::SetRouter(PointerRouter* router) { Router() = router; }
PointerRouter* Input::GetRouter() { return Router(); }

void Input::InjectPointer(int id, PointerPhase phase, Vec2 screenPosition) {
  Queue(PointerEvent{.id = id, .phase = phase, .position = screenPosition});
}
void Input::InjectKey(Key key, bool down) { Queue(KeyEvent{key, down}); }
void Input::InjectText(std::string_view utf8) { Queue(TextEvent{std::string(utf8)}); }
void Input::InjectLook(Vec2 degrees) { Queue(LookEvent{degrees}); }

bool Input::PointerHeld() { return S().primary >= 0; }
bool Input::PointerWentDown() { return S().primaryWentDown; }
bool Input::IsPointerDown(int id) {
  auto it = S().pointers.find(id);
  return it != S().pointers.end() && it->second.down;
}

// Presses from UI buttons arrive during the input stage and count for this frame; presses from
// outside it wait for the next input stage.
void Input::PressButton(const std::string& name) {
  if (S().inStage) ApplyButton(name, true);
  else Queue(ButtonEvent{name, true});
}
void Input::ReleaseButton(const std::string& name) {
  if (S().inStage) ApplyButton(name, false);
  else Queue(ButtonEvent{name, false});
}
bool Input::GetButton(const std::string& name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.held;
}
bool Input::GetButtonDown(const std::string& name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.wentDown;
}
bool Input::GetButtonUp(const std::string& name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.wentUp;
}

bool Input::GetKey(Key key) { return S().keys[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return S().keysDown[static_cast<size_t>(key)]; }

const std::string& Input::TypedText() { return S().typed; }

void Input::StartTextInput() {
  S().textInput = true;
  // On a phone this raises the on-screen keyboard; without a video subsystem there is none to ask.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void Input::StopTextInput() {
  S().textInput = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}
bool Input::TextInputActive() { return S().textInput; }

void Input::SetStickAxis(Vec2 axis) { S().stick = axis; }

Vec2 Input::MoveAxis() {
  Vec2 axis = S().stick;
  if (GetKey(Key::W) || GetKey(Key::Up)) axis.y += 1;
  if (GetKey(Key::S) || GetKey(Key::Down)) axis.y -= 1;
  if (GetKey(Key::D) || GetKey(Key::Right)) axis.x += 1;
  if (GetKey(Key::A) || GetKey(Key::Left)) axis.x -= 1;
  float length = glm::length(axis);
  return length > 1.0f ? axis / length : axis;
}

void Input::AddLookDrag(Vec2 units) { S().lookDrag += units; }
Vec2 Input::LookDrag() { return S().lookDrag; }
Vec2 Input::LookTurn() { return S().lookTurn; }

}  // namespace hh
