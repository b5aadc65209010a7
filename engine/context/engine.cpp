#include "engine/context/engine.h"

namespace hh {

Engine::Engine(EngineOptions options)
    : platform_(options.platform ? *options.platform : ActivePlatform()),
      render_(runtime_), audio_(runtime_), physics_(runtime_.layers()), nav_(runtime_), tweens_(runtime_), ui_(runtime_, render_) {
  if (options.clock) runtime_.SetClock(std::move(options.clock));
  runtime_.services() = {.platform = &platform_,
                         .render = &render_,
                         .audio = &audio_,
                         .physics = &physics_,
                         .nav = &nav_,
                         .tweens = &tweens_,
                         .input = &input_,
                         .ui = &ui_};
  // A router put in front of the UI later (the ad overlay) hands on what it does not take.
  input_.SetRouter(&ui_);
  RegisterFrameSteps();
}

Engine::~Engine() {
  // The scenes go while every service still stands: their components unregister from them.
  runtime_.TearDownScenes();
  audio_.Close();
  render_.Stop();
}

// Every service's frame steps, stage by stage in the order the frame runs them. The game adds its
// own steps to the runtime around these by name. A step with its service's busy flag is skipped
// without a call while the service has nothing to do (no bodies, no tweens, nothing started or open).
void Engine::RegisterFrameSteps() {
  Runtime& rt = runtime_;
  rt.AddStep(Stage::Input, "input", [this] { input_.RunStage(); });
  rt.AddStep(Stage::FixedStep, "physics", [this] { physics_.Step(runtime_.time().FixedDelta()); }, {},
             &physics_.HasBodies());
  rt.AddStep(Stage::Timers, "tweens", [this] { tweens_.Advance(); }, {}, &tweens_.Running());
  rt.AddStep(Stage::Render, "cameras", [this] { render_.RenderCameras(); }, {}, &render_.Started());
  rt.AddStep(Stage::Overlay, "ui", [this] { ui_.PaintOverlay(); }, {}, &render_.Started());
  rt.AddStep(Stage::EndOfFrame, "frame finish", [this] { render_.FinishFrame(); }, {}, &render_.Started());
  rt.AddStep(Stage::EndOfFrame, "audio", [this] { audio_.EndOfFrame(); }, {}, &audio_.IsOpen());
  rt.AddStep(Stage::SceneUnload, "physics contacts", [this] { physics_.SceneUnloaded(); });
  rt.AddStep(Stage::SceneUnload, "navigation mesh", [this] { nav_.SceneUnloaded(); });
}

}  // namespace hh
