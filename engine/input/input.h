// Input: the pointers (the mouse and every touching finger), keys, typed text, virtual buttons by
// name, and the move axis and look turn that the on-screen controls publish for the player.
// Everything arrives as queued events (from SDL through sdl_input.h, or injected by scripts and
// tests) and takes effect in the frame's input stage, so a press counts for exactly one frame.
// Pointer events are handed in order to one PointerRouter (the UI). The state lives in the
// InputService of the running runtime. Depends on engine/core.
#pragma once

#include "engine/math/math.h"

#include <memory>
#include <string>
#include <string_view>

namespace hh {

enum class PointerPhase { Down, Move, Up };

inline constexpr int kMousePointer = 0;  // the mouse is pointer 0; fingers take ids from 1

struct PointerEvent {
  int id = kMousePointer;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{0, 0};  // screen pixels, origin top-left
  Vec2 delta{0, 0};     // pixels moved since this pointer's previous event
};

enum class Key { W, A, S, D, Up, Down, Left, Right, Enter, Backspace, Escape, Space, kCount };

// Receives every pointer event in order during the input stage, then AfterPointers once a frame.
class PointerRouter {
 public:
  virtual ~PointerRouter() = default;
  virtual void Route(const PointerEvent& event) = 0;
  virtual void AfterPointers() = 0;
};

class Input {
 public:
  // Screen size in pixels; the window sets it, headless runs keep the default.
  static void SetScreenSize(Vec2 pixels);
  static Vec2 ScreenSize();

  static void SetRouter(PointerRouter* router);
  static PointerRouter* GetRouter();

  static void InjectPointer(int id, PointerPhase phase, Vec2 screenPosition);
  static void InjectKey(Key key, bool down);
  static void InjectText(std::string_view utf8);
  // Turns the view by degrees (yaw, pitch), as the script's "look" step does.
  static void InjectLook(Vec2 degrees);

  // The primary pointer: the mouse, or the finger that touched first while none was down.
  static bool PointerHeld();
  static bool PointerWentDown();  // this frame
  static bool IsPointerDown(int id);

  // Virtual buttons: GetButtonDown holds for the one frame in which the button went down.
  static void PressButton(const std::string& name);
  static void ReleaseButton(const std::string& name);
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);

  // Text typed this frame (UTF-8); the platform's text input is on between Start and Stop.
  static const std::string& TypedText();
  static void StartTextInput();
  static void StopTextInput();
  static bool TextInputActive();

  // The on-screen joystick publishes its vector each frame; MoveAxis adds WASD and the arrow keys
  // and keeps the length at most 1. x is right, y is forward.
  static void SetStickAxis(Vec2 axis);
  static Vec2 MoveAxis();
  // The look pad's drag this frame in UI reference units (the same on every screen size), and the
  // injected turn this frame in degrees.
  static void AddLookDrag(Vec2 units);
  static Vec2 LookDrag();
  static Vec2 LookTurn();
};

// The input state of one runtime; the engine context owns it and runs RunStage in the Input stage.
class InputService {
 public:
  InputService();
  ~InputService();
  InputService(const InputService&) = delete;
  InputService& operator=(const InputService&) = delete;

  void RunStage();  // applies the queued events: they count for this frame

  struct State;  // private to input.cpp
  State& state() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

}  // namespace hh
