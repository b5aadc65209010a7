/*
 * Opens an SDL window with a GL context by trying one kind of context after another, each with a
 * fresh window, and collects SDL's reasons in case none works. The window remembers whether it is
 * offscreen and the pixel size of its surface; FollowSize compares that with the current size and
 * moves the context to a new window when they differ. The context outlives such a move, while the
 * SDL handle does not.
 */
#include "engine/render/window.h"

#include "engine/platform/log.h"

#include <SDL2/SDL.h>

namespace hh {
namespace {

struct ContextKind {
  bool es;
  int major, minor;
};

// Set before the window is made: some drivers pick the window's visual from these.
void SetContextAttributes(ContextKind kind) {
  // Clears what an earlier attempt set, so each kind starts from the defaults.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [error](std::string why) -> std::unique_ptr<Window> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // The driver is chosen when video starts, so the hint is left out once it is running.
  if (options.offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // ES contexts come through EGL on desktop drivers.
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("video init failed: ") + SDL_GetError());

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  std::unique_ptr<Window> w(new Window());
  const ContextKind kinds[] = {{true, 3, 0}, {false, 3, 3}};
  std::string reasons;
  for (const ContextKind& kind : kinds) {
    // Stopping here is enough because the ES kind comes first in the list.
    if (!kind.es && options.requireES) break;
    SetContextAttributes(kind);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
      reasons += std::string(" window: ") + SDL_GetError() + ";";
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->es_ = kind.es;
      break;
    }
    reasons += std::string(kind.es ? " ES 3.0: " : " GL 3.3 core: ") + SDL_GetError() + ";";
    // The next kind needs a window made with its own attributes.
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no GL context" + std::string(options.requireES ? " (ES 3.0 required):" : ":") + reasons);
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->offscreen_ = options.offscreen;
  w->surface_ = w->DrawableSize();
  // Offscreen frames are not paced by a display.
  SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

Vec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

bool Window::FollowSize() {
  const Vec2 size = DrawableSize();
  // A visible window, an unchanged size or an empty one leaves everything as it is.
  if (!offscreen_ || size == surface_ || size.x < 1 || size.y < 1) return false;
  SDL_Window* remade = SDL_CreateWindow(SDL_GetWindowTitle(window_), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(size.x), static_cast<int>(size.y),
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  // The context must be current on the new window before the old one is destroyed; a failure here
  // leaves the old one in use.
  if (!remade || SDL_GL_MakeCurrent(remade, context_) != 0) {
    // Logged first, while SDL_GetError still tells of the failed call; later SDL calls could
    // replace it.
    Log::Error(std::string("The offscreen frame stays ") + std::to_string(static_cast<int>(surface_.x)) + "x" +
               std::to_string(static_cast<int>(surface_.y)) + ": " + SDL_GetError());
    if (remade) SDL_DestroyWindow(remade);
    SDL_GL_MakeCurrent(window_, context_);
    // Back to the surface's size, so that the window and its surface agree and the next call finds
    // nothing to do.
    SDL_SetWindowSize(window_, static_cast<int>(surface_.x), static_cast<int>(surface_.y));
    return false;
  }
  SDL_DestroyWindow(window_);
  window_ = remade;
  surface_ = size;
  // Offscreen frames stay unpaced on the new window, as in Open.
  SDL_GL_SetSwapInterval(0);
  return true;
}

}  // namespace hh
