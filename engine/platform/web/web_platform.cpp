#include "engine/platform/web/web_platform.h"

#include "engine/platform/log.h"
#include "engine/platform/web/fetch_request.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace hh {
namespace {

// Mounted on the browser's storage by storage.js, which names the same folder.
constexpr const char* kDataFolder = "/data";
constexpr const char* kCacheFolder = "/cache";
constexpr double kRefreshJitter = 0.004;

EM_JS(void, hh_web_save_data, (), { if (Module.hushhouseSaveData) Module.hushhouseSaveData(); });

// A tap gives the page a few seconds in which it may open a tab; later, the browser blocks it.
EM_JS(int, hh_web_open, (const char* url), {
  const opened = window.open(UTF8ToString(url), "_blank");
  if (opened) opened.opener = null;
  return opened ? 1 : 0;
});

EM_JS(int, hh_web_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });

EM_JS(int, hh_web_vibrate, (int ms), { return navigator.vibrate(ms) ? 1 : 0; });

// pagehide has no html5 binding: the page being left is the last chance to store what is pending.
EM_JS(void, hh_web_watch_pagehide, (), {
  if (typeof window !== "undefined") window.addEventListener("pagehide", function () { Module._hh_web_page_left(); });
});

// Game pixels to the page's CSS pixels on the canvas, where a touch there would land. The page's
// touch input reads whole CSS pixels from the canvas's corner, so the touch goes to the middle of
// the one it falls on, and a move within the finger's last one is not sent (2), as a screen would
// not report it; 1: sent, 0: no relay.
EM_JS(int, hh_web_relay_touch, (int finger, int phase, float x, float y), {
  const relay = typeof window !== "undefined" && window.hushhouseTouchRelay;
  const canvas = Module.canvas;
  if (typeof relay !== "function" || !canvas || !canvas.width) return 0;
  const box = canvas.getBoundingClientRect();
  const scale = box.width / canvas.width;
  const column = Math.floor(x * scale), row = Math.floor(y * scale);
  const on = Module.hhRelayedPoints || (Module.hhRelayedPoints = new Map());
  const last = on.get(finger);
  if (phase === 1 && last && last[0] === column && last[1] === row) return 2;
  if (phase === 2) on.delete(finger);
  else on.set(finger, [column, row]);
  relay(finger, ["down", "move", "up"][phase], box.left + column + 0.5, box.top + row + 0.5);
  return 1;
});

WebPlatform* thePlatform = nullptr;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (thePlatform) thePlatform->PageVisibility(event->hidden);
  return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  if (thePlatform) thePlatform->LayoutChanged();
  return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void*) {
  if (thePlatform) thePlatform->LayoutChanged();
  return EM_FALSE;
}

}  // namespace

WebPlatform::WebPlatform() {
  thePlatform = this;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  hh_web_watch_pagehide();
}

std::filesystem::path WebPlatform::DataFolder() const { return kDataFolder; }

std::filesystem::path WebPlatform::CacheFolder() const { return kCacheFolder; }

void WebPlatform::FileWritten(const std::filesystem::path& file) {
  auto relative = file.lexically_normal().lexically_relative(kDataFolder);
  if (!relative.empty() && *relative.begin() != "..") hh_web_save_data();
}

bool WebPlatform::OpenUrl(const std::string& url) {
  if (hh_web_open(url.c_str())) return true;
  Log::Warning("The browser did not open " + url + " (a blocked pop-up)");
  return false;
}

Platform::Relayed WebPlatform::RelayTouch(int finger, TouchPhase phase, float x, float y) {
  static constexpr Relayed kAnswers[] = {Relayed::No, Relayed::Sent, Relayed::Unfelt};
  return kAnswers[hh_web_relay_touch(finger, static_cast<int>(phase), x, y)];
}

double WebPlatform::Now() const { return emscripten_get_now() * 1e-3; }

bool WebPlatform::OpenHaptics() { return hh_web_can_vibrate() != 0; }

bool WebPlatform::Vibrate(int ms) { return OpenHaptics() && hh_web_vibrate(ms) != 0; }

std::unique_ptr<HttpRequest> WebPlatform::StartHttpGet(const std::string& url, const HttpOptions& options) {
  return StartFetch(url, options);
}

int WebPlatform::RunFrames(FrameLoop loop) {
  loop_ = std::move(loop);
  nextFrame_ = Now();
  // The window's own resize handler is replaced: this one keeps the pixel ratio and the window's
  // points in step and tells the renderer (the window is open by now).
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
  emscripten_set_orientationchange_callback(nullptr, EM_FALSE, OnOrientation);
  // fps 0: the browser's display refresh; no simulated endless loop, so main returns to the browser.
  emscripten_set_main_loop_arg(&WebPlatform::Tick, this, 0, 0);
  return 0;
}

void WebPlatform::Tick(void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  const double now = platform.Now();
  // Refreshes come faster than the frame cap: the early ones are passed over (a few milliseconds of
  // the display"s jitter are not early).
  if (now + kRefreshJitter < platform.nextFrame_) return;
  if (platform.layoutChanged_) platform.FollowCanvas();
  if (platform.loop_.frame()) {
    const double period = platform.loop_.period ? platform.loop_.period() : 0;
    platform.nextFrame_ = std::max(platform.nextFrame_ + period, now);
    return;
  }
  emscripten_cancel_main_loop();
  const int status = platform.loop_.finish ? platform.loop_.finish() : 0;
  platform.loop_ = {};
  emscripten_force_exit(status);  // the page hears the run's status (Module.onExit)
}

// The canvas's laid-out size in CSS pixels (the safe area taken off by the page's style) becomes the
// window's size in points; the window sets the backing store to that times the pixel ratio.
void WebPlatform::FollowCanvas() {
  layoutChanged_ = false;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  double cssWidth = 0, cssHeight = 0;
  if (!window || emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int width = static_cast<int>(std::lround(cssWidth)), height = static_cast<int>(std::lround(cssHeight));
  if (width < 1 || height < 1) return;  // not laid out (hidden): the last size stays
  int before[2] = {0, 0}, after[2] = {0, 0};
  SDL_GL_GetDrawableSize(window, &before[0], &before[1]);
  SDL_SetWindowSize(window, width, height);
  SDL_GL_GetDrawableSize(window, &after[0], &after[1]);
  if (after[0] != before[0] || after[1] != before[1]) NotifyResize(after[0], after[1]);
}

void WebPlatform::PageVisibility(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  NotifyLifecycle(hidden ? LifecycleEvent::Background : LifecycleEvent::Foreground);
}

Platform& NativePlatform() {
  static WebPlatform platform;
  return platform;
}

}  // namespace hh

extern "C" EMSCRIPTEN_KEEPALIVE void hh_web_page_left() {
  if (hh::thePlatform) hh::thePlatform->PageVisibility(true);
}
