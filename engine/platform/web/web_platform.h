// The browser backend: the data folder on the browser's lasting storage (mounted by storage.js before
// main starts, brought up to date after every whole-file write), the cache in memory, addresses
// opened by the page, performance.now as the clock, navigator.vibrate, the page's visibility as the
// lifecycle, HTTP through fetch, frames called by the browser once per display refresh, and the
// canvas's backing store kept at its laid-out size times the pixel ratio (a resized page, a turned
// phone, the safe area's insets changing with it).
#pragma once

#include "engine/platform/platform.h"

namespace hh {

class WebPlatform : public Platform {
 public:
  WebPlatform();

  std::filesystem::path DataFolder() const override;
  std::filesystem::path CacheFolder() const override;
  void FileWritten(const std::filesystem::path& file) override;
  bool OpenUrl(const std::string& url) override;
  double Now() const override;
  bool OpenHaptics() override;
  bool Vibrate(int ms) override;
  std::unique_ptr<HttpRequest> StartHttpGet(const std::string& url, const HttpOptions& options) override;
  int RunFrames(FrameLoop loop) override;
  // To the page's relay (window.hushhouseTouchRelay, which a test sets), in the page's coordinates.
  Relayed RelayTouch(int finger, TouchPhase phase, float x, float y) override;

  // The page became hidden or shown again, or is being left.
  void PageVisibility(bool hidden);
  // The page's layout may have changed size: the canvas is looked at again before the next frame.
  void LayoutChanged() { layoutChanged_ = true; }

 private:
  static void Tick(void* self);
  void FollowCanvas();

  FrameLoop loop_;
  double nextFrame_ = 0;
  bool hidden_ = false;
  bool layoutChanged_ = false;
};

}  // namespace hh
