// Window: the SDL window and its GL context (OpenGL ES 3.0 where offered, else OpenGL 3.3 core),
// vsync, high-DPI drawable size, landscape. With `offscreen` the window is invisible (SDL's offscreen
// video driver, EGL) and frames can still be drawn and read back. SDL stays out of this header.
#pragma once

#include "engine/math/math.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace hh {

struct WindowOptions {
  std::string title = "Hushhouse";
  int width = 1280;  // window points; the drawable may be larger on high-DPI screens
  int height = 720;
  bool offscreen = false;  // no display needed
  bool requireES = false;  // refuse anything but an OpenGL ES 3.0 context
  bool vsync = true;
};

class Window {
 public:
  // Null with *error set when no window or no suitable context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  bool IsES() const { return es_; }
  Vec2 Size() const;          // points
  Vec2 DrawableSize() const;  // pixels

  // After the window's size changed. A visible window's surface follows by itself; an offscreen
  // one's is fixed at its making, so it is made again at the new size with the same context (all
  // that is on the GPU stays). True when Handle() changed.
  bool FollowSize();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = false;
  bool offscreen_ = false;
  Vec2 surface_{0, 0};  // an offscreen window's surface, in pixels
};

}  // namespace hh
