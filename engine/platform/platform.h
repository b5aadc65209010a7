// What differs between the platforms the game runs on, and nothing else: the data and cache folders,
// opening an address, the monotonic clock, the vibration motor, the app going to the background and
// back, the drawable's size changing, touches relayed for an automated player, HTTP requests, and how
// frames are driven. One backend per platform (desktop/, web/); the build compiles the one it
// targets, and NativePlatform() is that backend. The rest of the engine
// reaches the platform through the runtime that holds it, or through ActivePlatform() from the
// platform layer's own helpers (data folder, URL opener, HTTP). Depends on std and the HTTP types.
#pragma once

#include "engine/platform/http.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace hh {

enum class LifecycleEvent { Background, Foreground };

// How one run's frames go: `frame` runs one frame and says whether another follows; `period` gives
// the shortest time a frame may take (0: no pacing); `finish` runs once after the last frame and
// gives the run's exit status.
struct FrameLoop {
  std::function<bool()> frame;
  std::function<double()> period;
  std::function<int()> finish;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Folders: where the player's records live (created on demand by their writers) and where what can
  // be made again is kept.
  virtual std::filesystem::path DataFolder() const = 0;
  virtual std::filesystem::path CacheFolder() const = 0;
  // A file was written whole (an atomic replace finished, whole lines were appended): a platform
  // whose lasting storage is a copy of the data folder (the browser's) brings that copy up to date.
  virtual void FileWritten(const std::filesystem::path& /*file*/) {}

  // Hands an already checked http:// or https:// address to the system; false when that failed.
  virtual bool OpenUrl(const std::string& url) = 0;

  // Seconds since an arbitrary start, never going back.
  virtual double Now() const = 0;

  // The vibration motor: whether there is one (opened on the first call), and one pulse of `ms`.
  virtual bool OpenHaptics() = 0;
  virtual bool Vibrate(int ms) = 0;

  // One GET under the limits of `options`, answered without blocking the frame; see HttpRequest.
  virtual std::unique_ptr<HttpRequest> StartHttpGet(const std::string& url, const HttpOptions& options) = 0;

  // Runs the frames until `loop.frame` says stop. Desktop: a loop, and the result is finish's status.
  // Web: the browser calls the frame once per display refresh; this returns 0 at once, the loop
  // (with everything its functions hold) lives on until it stops, and finish's status ends the
  // module (the page's Module.onExit hears it).
  virtual int RunFrames(FrameLoop loop) = 0;

  // Window-system events a backend reads its lifecycle from (desktop: focus and the app's own
  // background events); a backend with its own sources ignores them.
  virtual void OnWindowEvent(const SDL_Event& event);

  // Hands an automated finger's press, move or lift at (x, y) drawable pixels to the system's touch
  // input, which sends it back as a touch of the window. A touch screen reports whole points: a move
  // that stays on the point the finger is on is not felt, and nothing comes back.
  enum class TouchPhase { Down, Move, Up };
  enum class Relayed { No, Sent, Unfelt };  // No: nothing relays touches here
  virtual Relayed RelayTouch(int /*finger*/, TouchPhase /*phase*/, float /*x*/, float /*y*/) { return Relayed::No; }

  // The app's background and foreground, as the platform tells them; one handler. Suspended: the
  // system has put the app away (a phone's home screen), where it draws nothing; a desktop window
  // that lost focus is in the background but keeps drawing.
  virtual bool Suspended() const { return false; }
  void SetLifecycleHandler(std::function<void(LifecycleEvent)> handler) { lifecycle_ = std::move(handler); }

  // The drawable's new size in pixels, as the platform tells it (a resized window, a turned phone, a
  // resized page); one handler, which draws the following frames at that size.
  void SetResizeHandler(std::function<void(int width, int height)> handler) { resize_ = std::move(handler); }

 protected:
  void NotifyLifecycle(LifecycleEvent event) const {
    if (lifecycle_) lifecycle_(event);
  }
  void NotifyResize(int width, int height) const {
    if (resize_ && width > 0 && height > 0) resize_(width, height);
  }

 private:
  std::function<void(LifecycleEvent)> lifecycle_;
  std::function<void(int, int)> resize_;
};

// The backend of the platform this build targets; it lives as long as the process.
Platform& NativePlatform();

// The platform the platform layer's helpers use: NativePlatform() unless another is set (tests set a
// fake; nullptr restores the native one).
Platform& ActivePlatform();
void SetActivePlatform(Platform* platform);

}  // namespace hh
