// The desktop backend (Linux): XDG data and cache folders, xdg-open for addresses, the steady clock,
// SDL's haptics, window focus and the app events as the lifecycle, libcurl for HTTP on a thread of
// its own per request, and frames in a loop that sleeps out each frame's period.
#pragma once

#include "engine/platform/platform.h"

struct _SDL_Haptic;

namespace hh {

class DesktopPlatform : public Platform {
 public:
  DesktopPlatform();
  ~DesktopPlatform() override;

  std::filesystem::path DataFolder() const override;
  std::filesystem::path CacheFolder() const override;
  bool OpenUrl(const std::string& url) override;
  double Now() const override;
  bool OpenHaptics() override;
  bool Vibrate(int ms) override;
  std::unique_ptr<HttpRequest> StartHttpGet(const std::string& url, const HttpOptions& options) override;
  int RunFrames(FrameLoop loop) override;
  void OnWindowEvent(const SDL_Event& event) override;
  bool Suspended() const override { return suspended_; }

 private:
  double start_;
  _SDL_Haptic* motor_ = nullptr;
  bool motorTried_ = false;
  bool suspended_ = false;
};

}  // namespace hh
