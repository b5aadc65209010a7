/*
 * Connects the engine's platform interface to a Linux desktop. Folder queries go through
 * XdgFolder, which falls back on HomeDir, and a GET becomes a ThreadHttpRequest that runs HttpGet
 * on another thread while frames poll it. RunFrames calls the caller's frame function and sleeps
 * between frames by the clock that Now() reads. OnWindowEvent turns SDL events into lifecycle and
 * resize notifications and keeps the suspended flag.
 */
#include "engine/platform/desktop/desktop_platform.h"

#include "engine/platform/desktop/curl_http.h"
#include "engine/platform/log.h"

#include <SDL.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

extern char** environ;

namespace hh {
namespace {

constexpr const char* kAppFolder = "hushhouse";

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Tries a non-empty HOME, then the user database, then the current directory. The entry's strings
// lie in buffer, so pw_dir must become a path before this returns.
std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return ".";
}

// Relative values of the XDG variables are invalid by the base-directory rules and are ignored.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::filesystem::path(xdg) / kAppFolder;
  return HomeDir() / fallback / kAppFolder;
}

// libcurl's blocking GET on a thread of its own; the frame only polls.
class ThreadHttpRequest : public HttpRequest {
 public:
  // launch::async is required: a deferred task would never report ready, and Done() would stay
  // false. Destroying an unfinished request blocks until HttpGet returns, because a future from
  // std::async waits in its destructor.
  ThreadHttpRequest(std::string url, HttpOptions options)
      : answer_(std::async(std::launch::async, [url = std::move(url), options] { return HttpGet(url, options); })) {}
  bool Done() override { return answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  bool Wait() override {
    answer_.wait();
    return true;
  }
  // Can be read once: get() gives up the future's state, so neither Done() nor Wait() may be
  // called afterwards.
  HttpResult Result() override { return answer_.get(); }

 private:
  std::future<HttpResult> answer_;
};

}  // namespace

DesktopPlatform::DesktopPlatform() : start_(SteadySeconds()) {}

DesktopPlatform::~DesktopPlatform() {
  if (motor_) SDL_HapticClose(motor_);
}

std::filesystem::path DesktopPlatform::DataFolder() const { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path DesktopPlatform::CacheFolder() const { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

bool DesktopPlatform::OpenUrl(const std::string& url) {
  // Started directly with an argument vector: no shell reads the address.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, not through errno. Success means that the opener
  // started, not that a page was shown.
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("Cannot start xdg-open for " + url + ": " + std::strerror(error));
    return false;
  }
  // Reaped aside so the opener, which may wait for the browser, never holds up the caller.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

double DesktopPlatform::Now() const { return SteadySeconds() - start_; }

bool DesktopPlatform::OpenHaptics() {
  // The first attempt settles the answer, so a device plugged in later is not picked up.
  if (motorTried_) return motor_ != nullptr;
  motorTried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return false;
  motor_ = SDL_HapticOpen(0);
  // A device without rumble support is closed again, so a non-null motor_ means that Vibrate can
  // play on it.
  if (motor_ && SDL_HapticRumbleInit(motor_) != 0) {
    SDL_HapticClose(motor_);
    motor_ = nullptr;
  }
  return motor_ != nullptr;
}

bool DesktopPlatform::Vibrate(int ms) {
  return OpenHaptics() && SDL_HapticRumblePlay(motor_, 0.8f, static_cast<Uint32>(ms)) == 0;
}

std::unique_ptr<HttpRequest> DesktopPlatform::StartHttpGet(const std::string& url, const HttpOptions& options) {
  return std::make_unique<ThreadHttpRequest>(url, options);
}

int DesktopPlatform::RunFrames(FrameLoop loop) {
  double next = Now();
  while (loop.frame()) {
    const double period = loop.period ? loop.period() : 0;
    // Without a positive period the loop does not sleep. The period is asked for after each frame,
    // so it may change while running.
    if (period <= 0) continue;
    const double now = Now();
    if (next > now) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
    // With a period of 0.016 and next at 1.000, a frame done at 0.990 sleeps 10 ms and next
    // becomes 1.016; one done at 1.050 does not sleep, and next becomes 1.066.
    next = std::max(next, now) + period;
    if (next < Now()) next = Now();  // a long frame does not make the next ones rush
  }
  return loop.finish ? loop.finish() : 0;
}

void DesktopPlatform::OnWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // Listeners are told before the flag is set, and on return after it is cleared, so
      // Suspended() does not turn true until the background notification is over.
      NotifyLifecycle(LifecycleEvent::Background);
      suspended_ = true;
      return;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      suspended_ = false;
      NotifyLifecycle(LifecycleEvent::Foreground);
      return;
    case SDL_WINDOWEVENT:
      // Losing focus is reported as going to the background but leaves suspended_ alone.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) NotifyLifecycle(LifecycleEvent::Background);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) NotifyLifecycle(LifecycleEvent::Foreground);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The drawable is measured in pixels, which on a high-density display can differ from the
        // window size.
        int width = 0, height = 0;
        if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID))
          SDL_GL_GetDrawableSize(window, &width, &height);
        NotifyResize(width, height);
      }
      return;
    default:
      return;
  }
}

// Built on the first call, which is also the moment from which Now() counts.
Platform& NativePlatform() {
  static DesktopPlatform platform;
  return platform;
}

}  // namespace hh
