// Input: the pointers (the mouse and every touching finger), keys, typed text, virtual buttons by
// name, and the move axis and look turn that the on-screen controls publish for the player.
// Everything arrives as queued events (from SDL through sdl_input.h, or injected by scripts and
// tests) and takes effect in the frame's input stage, so a press counts for exactly one frame.
// Pointer events are handed in order to one PointerRouter (the UI). The state lives in the
// InputService of a runtime. Depends on engine/core.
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


// The input state of one runtime; the engine context owns it and runs RunStage in the Input stage.
// Components reach it through their runtime: runtime().input().
class InputService {
 public:
  InputService();
  ~InputService();
  InputService(const InputService&) = delete;
  InputService& operator=(const InputService&) = delete;

  void RunStage();  // applies the queued events: they count for this frame

  // Screen size in pixels; the window sets it, headless runs keep the default.
  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const;

  void SetRouter(PointerRouter* router);
  PointerRouter* GetRouter() const;

  void InjectPointer(int id, PointerPhase phase, Vec2 screenPosition);
  void InjectKey(Key key, bool down);
  void InjectText(std::string_view utf8);
  // Turns the view by degrees (yaw, pitch), as the script's "look" step does.
  void InjectLook(Vec2 degrees);

  // The primary pointer: the mouse, or the finger that touched first while none was down.
  bool PointerHeld() const;
  bool PointerWentDown() const;  // this frame
  bool IsPointerDown(int id) const;

  // Virtual buttons: GetButtonDown holds for the one frame in which the button went down.
  void PressButton(const std::string& name);
  void ReleaseButton(const std::string& name);
  bool GetButton(const std::string& name) const;
  bool GetButtonDown(const std::string& name) const;
  bool GetButtonUp(const std::string& name) const;

  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;

  // Text typed this frame (UTF-8); the platform's text input is on between Start and Stop.
  const std::string& TypedText() const;
  void StartTextInput();
  void StopTextInput();
  bool TextInputActive() const;

  // The on-screen joystick publishes its vector each frame; MoveAxis adds WASD and the arrow keys
  // and keeps the length at most 1. x is right, y is forward.
  void SetStickAxis(Vec2 axis);
  Vec2 MoveAxis() const;
  // The look pad's drag this frame in UI reference units (the same on every screen size), and the
  // injected turn this frame in degrees.
  void AddLookDrag(Vec2 units);
  Vec2 LookDrag() const;
  Vec2 LookTurn() const;
  struct State;  // private to input.cpp

 private:
  std::unique_ptr<State> state_;
};

}  // namespace hh
