/*
 * Holds the platform override in an atomic pointer, looked up on every call; null means the native
 * backend is used.
 */
#include "engine/platform/platform.h"

#include <atomic>

namespace hh {
namespace {
std::atomic<Platform*> active{nullptr};
}  // namespace

void Platform::OnWindowEvent(const SDL_Event& /*event*/) {}

Platform& ActivePlatform() {
  Platform* platform = active.load();
  return platform ? *platform : NativePlatform();
}

void SetActivePlatform(Platform* platform) { active.store(platform); }

}  // namespace hh
