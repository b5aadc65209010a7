// Engine: the runtime and every service, built explicitly in one order and destroyed in the reverse
// one. The context owns them all, sets the runtime's typed pointers to them and lists every
// service's frame steps in one place (RegisterFrameSteps). The app builds one per run; a test builds
// a fresh one per case. Depends on every engine service.
//
// Construction order: the platform backend (data and cache folders, URL opener, haptics, clock,
// HTTP; chosen by the build, engine/platform/platform.h) and the runtime on its clock -> render (window and GL open on Start; none headless)
// -> audio (its output opens on Open) -> physics -> navigation -> tweens -> input -> UI.
//
//   hh::Engine engine({.clock = std::make_shared<hh::WallClock>(hh::NativePlatform())});
//   engine.render().Start({.mode = hh::RenderMode::Window}, &error);
//   engine.runtime().RunFrame();
#pragma once

#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/render_service.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_service.h"

#include <memory>

namespace hh {

struct EngineOptions {
  Platform* platform = nullptr;  // null: the active platform (tests may have set a fake)
  std::shared_ptr<Clock> clock;  // null: a virtual clock that the caller advances
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Runtime& runtime() { return runtime_; }
  Platform& platform() { return platform_; }
  RenderService& render() { return render_; }
  AudioService& audio() { return audio_; }
  PhysicsService& physics() { return physics_; }
  NavService& nav() { return nav_; }
  TweenService& tweens() { return tweens_; }
  InputService& input() { return input_; }
  UiService& ui() { return ui_; }

 private:
  void RegisterFrameSteps();

  // Declared in construction order; members go in the reverse one.
  Platform& platform_;
  Runtime runtime_;
  RenderService render_;
  AudioService audio_;
  PhysicsService physics_;
  NavService nav_;
  TweenService tweens_;
  InputService input_;
  UiService ui_;
};

}  // namespace hh
