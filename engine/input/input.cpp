/*
 * Collects input events in a queue and applies them in arrival order when RunStage runs; the
 * getters then report the result. Each full stage first clears the values that last one frame
 * (edges, typed text, stick and look), while held buttons, keys and pointers stay until their
 * release is applied. SetStickAxis, AddLookDrag and button presses made during the stage skip the
 * queue and change the state at once. A stick or drag value set before a stage is therefore wiped
 * by it, while one set during routing or later survives until the next stage.
 */
#include "engine/input/input.h"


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

// Kept after the pointer lifts, so a known id with down false is normal. The position is the base
// for the next event's delta.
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
  // -1 means no primary pointer. PointerHeld tests for >= 0, so pointer ids must not be negative.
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
  // Not owned: nothing here deletes it, so it has to outlive its use or be replaced through
  // SetRouter.
  PointerRouter* router = nullptr;
  // Nothing arrived or was set since the last stage cleared the frame's values: the next stage has
  // nothing to clear or apply.
  bool settled = true;
};


// Constructor and destructor are defined here because unique_ptr needs the complete State, which
// the header only declares.
InputService::InputService() : state_(std::make_unique<State>()) {}
InputService::~InputService() = default;

namespace {

using State = InputService::State;

// Records an edge only when the held state really changes, so pressing a held button again gives
// no second GetButtonDown. A press and release in the same stage leave both edges set and held
// false.
void ApplyButton(State& s, const std::string& name, bool down) {
  s.settled = false;
  ButtonState& b = s.buttons[name];
  if (down && !b.held) b.wentDown = true;
  if (!down && b.held) b.wentUp = true;
  b.held = down;
}

// Takes the event by value because it fills in the delta before handing it to the router.
void ApplyPointer(State& s, PointerEvent e) {
  s.settled = false;
  PointerState& p = s.pointers[e.id];
  if (e.phase == PointerPhase::Down) {
    // Checked before this pointer is marked down. If finger 1 lifts while finger 2 stays, primary
    // becomes -1 and finger 2 is not promoted; a third finger does not take over either. The next
    // primary is the first press after all have lifted.
    bool anyDown = std::any_of(s.pointers.begin(), s.pointers.end(), [](auto& kv) { return kv.second.down; });
    if (!anyDown) {
      s.primary = e.id;
      s.primaryWentDown = true;
    }
    p.down = true;
    e.delta = {0, 0};
  } else {
    if (!p.down) return;  // moves and ups of a pointer that never went down mean nothing here
    // From (100, 50) to (110, 45) gives a delta of (10, -5). A press always has zero, since the
    // old position belongs to an earlier touch.
    e.delta = e.position - p.position;
    if (e.phase == PointerPhase::Up) {
      p.down = false;
      if (s.primary == e.id) s.primary = -1;
    }
  }
  p.position = e.position;
  // Routed after the state is updated, so a router that asks IsPointerDown while handling an Up
  // already gets false.
  if (s.router) s.router->Route(e);
}

}  // namespace

// Clears the last frame's values, applies the queue, then lets the router finish. A frame with
// events leaves settled false, so the following stage takes the full path even with an empty queue
// and ends the edges; only the one after can take the short path.
void InputService::RunStage() {
  State& s = *state_;
  s.inStage = true;
  if (s.settled && s.queue.empty()) {
    // The router is owed this call once a frame even when there is no input.
    if (s.router) s.router->AfterPointers();
    s.inStage = false;
    return;
  }
  // Set before the events are applied, because anything that changes the state from here on,
  // including calls made by the router, sets it back to false.
  s.settled = true;
  // Only the edges are cleared; held must last until a release arrives.
  for (auto& [name, b] : s.buttons) b.wentDown = b.wentUp = false;
  s.keysDown.fill(false);
  s.typed.clear();
  s.primaryWentDown = false;
  s.stick = s.lookDrag = s.lookTurn = {0, 0};

  // The events move to a local list because the router may inject more while they are being
  // applied. Those go into the emptied member queue and wait for the next stage, and the loop's
  // iterators stay valid.
  auto queue = std::move(s.queue);
  s.queue.clear();
  for (QueuedEvent& event : queue) {
    s.settled = false;
    if (auto* p = std::get_if<PointerEvent>(&event)) ApplyPointer(s, *p);
    else if (auto* k = std::get_if<KeyEvent>(&event)) {
      auto i = static_cast<size_t>(k->key);
      // A down for a key already held gives no new edge. Down and up within one stage leave
      // GetKeyDown true and GetKey false, so a quick tap is not lost.
      if (k->down && !s.keys[i]) s.keysDown[i] = true;
      s.keys[i] = k->down;
    } else if (auto* t = std::get_if<TextEvent>(&event)) s.typed += t->text;
    else if (auto* l = std::get_if<LookEvent>(&event)) s.lookTurn += l->degrees;
    else if (auto* b = std::get_if<ButtonEvent>(&event)) ApplyButton(s, b->name, b->down);
  }
  if (s.router) s.router->AfterPointers();
  s.inStage = false;
}

namespace {

// Leaves settled alone; RunStage checks the queue separately.
void Queue(State& s, QueuedEvent event) { s.queue.push_back(std::move(event)); }

}  // namespace

void InputService::SetScreenSize(Vec2 pixels) { state_->screen = pixels; }
Vec2 InputService::ScreenSize() const { return state_->screen; }
void InputService::SetRouter(PointerRouter* router) { state_->router = router; }
PointerRouter* InputService::GetRouter() const { return state_->router; }

void InputService::InjectPointer(int id, PointerPhase phase, Vec2 screenPosition) {
  Queue(*state_, PointerEvent{.id = id, .phase = phase, .position = screenPosition});
}
void InputService::InjectKey(Key key, bool down) { Queue(*state_, KeyEvent{key, down}); }
// Copied into an owned string, since the caller's buffer may be gone before the stage runs.
void InputService::InjectText(std::string_view utf8) { Queue(*state_, TextEvent{std::string(utf8)}); }
void InputService::InjectLook(Vec2 degrees) { Queue(*state_, LookEvent{degrees}); }

bool InputService::PointerHeld() const { return state_->primary >= 0; }
bool InputService::PointerWentDown() const { return state_->primaryWentDown; }
bool InputService::IsPointerDown(int id) const {
  auto it = state_->pointers.find(id);
  return it != state_->pointers.end() && it->second.down;
}

// Presses from UI buttons arrive during the input stage and count for this frame; presses from
// outside it wait for the next input stage.
void InputService::PressButton(const std::string& name) {
  if (state_->inStage) ApplyButton(*state_, name, true);
  else Queue(*state_, ButtonEvent{name, true});
}
void InputService::ReleaseButton(const std::string& name) {
  if (state_->inStage) ApplyButton(*state_, name, false);
  else Queue(*state_, ButtonEvent{name, false});
}
// Uses find, so asking for an unknown name answers false without creating an entry.
bool InputService::GetButton(const std::string& name) const {
  auto it = state_->buttons.find(name);
  return it != state_->buttons.end() && it->second.held;
}
bool InputService::GetButtonDown(const std::string& name) const {
  auto it = state_->buttons.find(name);
  return it != state_->buttons.end() && it->second.wentDown;
}
bool InputService::GetButtonUp(const std::string& name) const {
  auto it = state_->buttons.find(name);
  return it != state_->buttons.end() && it->second.wentUp;
}

// The key indexes the array directly, so kCount is not a valid argument.
bool InputService::GetKey(Key key) const { return state_->keys[static_cast<size_t>(key)]; }
bool InputService::GetKeyDown(Key key) const { return state_->keysDown[static_cast<size_t>(key)]; }

const std::string& InputService::TypedText() const { return state_->typed; }

void InputService::StartTextInput() {
  // Set even without video, so TextInputActive answers the same in a headless run.
  state_->textInput = true;
  // On a phone this raises the on-screen keyboard; without a video subsystem there is none to ask.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void InputService::StopTextInput() {
  state_->textInput = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}
bool InputService::TextInputActive() const { return state_->textInput; }

void InputService::SetStickAxis(Vec2 axis) {
  state_->stick = axis;
  state_->settled = false;
}

// Opposite keys cancel out. W and D together give (1, 1), length about 1.41, scaled to about
// (0.71, 0.71), so diagonals are no faster. A half push of (0, 0.5) is kept as it is, and the zero
// vector is never divided.
Vec2 InputService::MoveAxis() const {
  Vec2 axis = state_->stick;
  if (GetKey(Key::W) || GetKey(Key::Up)) axis.y += 1;
  if (GetKey(Key::S) || GetKey(Key::Down)) axis.y -= 1;
  if (GetKey(Key::D) || GetKey(Key::Right)) axis.x += 1;
  if (GetKey(Key::A) || GetKey(Key::Left)) axis.x -= 1;
  float length = glm::length(axis);
  return length > 1.0f ? axis / length : axis;
}

// Adds up over the frame, unlike SetStickAxis, which replaces the earlier value.
void InputService::AddLookDrag(Vec2 units) {
  state_->lookDrag += units;
  state_->settled = false;
}
Vec2 InputService::LookDrag() const { return state_->lookDrag; }
Vec2 InputService::LookTurn() const { return state_->lookTurn; }

}  // namespace hh
