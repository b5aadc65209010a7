#include "app/hushhouse/game_app.h"

#include "app/hushhouse/ad_overlay.h"
#include "app/hushhouse/script_actions.h"
#include "app/hushhouse/script_runner.h"
#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/math/math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_service.h"
#include "engine/render/window.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/ui_service.h"
#include "game/monetization/AdConfigCommand.h"
#include "game/monetization/ConfigServer.h"
#include "game/monetization/ServerIntegrationManager.h"
#include "sdk/ads/ad_sim.h"
#include "sdk/ads/test_ads.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace hh {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;  // seconds of virtual time per headless frame
constexpr const char* kFirstScene = "FirstLoading";

std::filesystem::path ScenesDir() {
  if (const char* env = std::getenv("HUSHHOUSE_SCENES")) return env;
  return HH_SCENES_DIR;
}

void ConnectEventStream(Runtime& rt) {
  EventStream::SetClock([] { return Time::RealNow(); });
  Log::AddSink([](LogLevel level, const std::string& text) {
    EventStream::Emit({{"type", "log"}, {"level", LogLevelName(level)}, {"text", text}});
  });
  Time::SetScaleObserver([](float value) { EventStream::Emit({{"type", "timescale"}, {"value", value}}); });
  rt.Scenes().AddStartedObserver(
      [](const std::string& name) { EventStream::Emit({{"type", "scene"}, {"name", name}}); });
}

int RegisterScenes(Runtime& rt) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScenesDir(), ec)) {
    if (entry.path().extension() != ".json") continue;
    rt.Scenes().Register(entry.path().stem().string(), FileSceneBuilder(entry.path().string()));
    ++count;
  }
  return count;
}

// Window runs: SDL's events into input; quit and resize handled here.
void PumpWindowEvents(Runtime& rt) {
  Window* window = RenderService::Get().GetWindow();
  Vec2 perPoint{1, 1};
  if (window) {
    Vec2 points = window->Size(), pixels = window->DrawableSize();
    if (points.x > 0 && points.y > 0) perPoint = pixels / points;
    Input::SetScreenSize(pixels);
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) rt.RequestQuit();
    FeedSdlEvent(event, perPoint);
  }
}

}  // namespace

int RunGame(const Options& options) {
  Runtime& rt = Runtime::Get();
  if (!options.dataDir.empty()) SetDataDir(options.dataDir);
  NavMesh::SetDefaultCacheDirectory(DataDir() / "navcache");  // a scene's bake is done once per device
  if (options.seed) Random::Seed(*options.seed);
  if (!options.events.empty() && !EventStream::Open(options.events)) {
    std::fprintf(stderr, "hushhouse: cannot write the event stream to %s\n", options.events.c_str());
    return 1;
  }
  if (!options.adsSim.empty()) {
    std::string error;
    if (!sdk::AdSim::LoadFile(options.adsSim, error)) {
      std::fprintf(stderr, "hushhouse: %s\n", error.c_str());
      return 1;
    }
  }
  if (!options.adsConfigUrl.empty()) ServerIntegrationManager::UrlOverride = options.adsConfigUrl;

  std::unique_ptr<ScriptRunner> runner;
  if (!options.script.empty()) {
    ParsedScript script = LoadScript(options.script);
    if (!script.error.empty()) {
      std::fprintf(stderr, "hushhouse: %s\n", script.error.c_str());
      return 1;
    }
    runner = std::make_unique<ScriptRunner>(std::move(script.steps),
                                            std::make_unique<GameScriptActions>(nullptr, nullptr));
  }

  ConnectEventStream(rt);
  bool windowed = !options.headless;
  rt.SetClock(windowed ? std::shared_ptr<Clock>(std::make_shared<WallClock>()) : std::make_shared<VirtualClock>());
  if (options.headless) UseHeadlessUrlOpener();

  RenderMode mode = windowed ? RenderMode::Window : options.renderOffscreen ? RenderMode::Offscreen : RenderMode::None;
  std::string error;
  if (!RenderService::Get().Start({.mode = mode, .width = options.width, .height = options.height,
                                   .requireES = options.glesOnly},
                                  &error)) {
    std::fprintf(stderr, "hushhouse: cannot draw: %s\n", error.c_str());
    return 1;
  }
  if (windowed) ConfigureSdlTouch();
  Vec2 screen = RenderService::Get().ScreenSize();
  Input::SetScreenSize(screen);
  float density = std::max(1.0f, screen.y / 360.0f);  // pixels per ad size unit, as on a phone
  sdk::TestAds::SetScreenSize(screen.x / density, screen.y / density);
  AudioService::Install(options.headless);
  Input::Attach();
  UiService::Get().Attach();
  AdOverlay::Install(&UiService::Get());

  if (RegisterScenes(rt) == 0 || !rt.Scenes().Has(kFirstScene)) {
    std::fprintf(stderr, "hushhouse: no scenes in %s\n", ScenesDir().string().c_str());
    return 1;
  }
  rt.Scenes().LoadScene(kFirstScene);

  int status = 0;
  while (!rt.Quitting()) {
    if (options.seconds && rt.GetClock().Now() >= *options.seconds - 1e-9) break;
    if (windowed) PumpWindowEvents(rt);
    if (runner) {
      runner->Tick();
      if (runner->Failed()) {
        std::fprintf(stderr, "hushhouse: %s\n", runner->Failure().c_str());
        status = 1;
        break;
      }
      if (runner->Finished()) rt.RequestQuit();
    }
    rt.RunFrame();
    if (auto* v = rt.Virtual()) v->Advance(kHeadlessFrame);  // the first frame runs at time 0
  }
  if (!rt.Quitting()) {  // --seconds or a failed script: quit steps still run
    rt.RequestQuit();
    rt.RunFrame();
  }
  runner.reset();
  RenderService::Get().Stop();
  AudioService::Uninstall();
  rt.Reset();
  Prefs::Get().Flush();  // the platform's promise: whatever was stored is on disk when the game ends
  EventStream::Close();
  return status;
}

int RunCommand(const Options& options) {
  switch (options.command) {
    case Options::Command::Help:
      std::fputs(UsageText(), stdout);
      return 0;
    case Options::Command::Run:
      return RunGame(options);
    case Options::Command::AdConfig:
      return AdConfigMain(options.commandArgs);
    case Options::Command::ServeConfig:
      return ServeConfigMain(options.commandArgs);
    case Options::Command::CheckScenes:
      return CheckScenesMain(options.commandArgs.empty() ? ScenesDir().string() : options.commandArgs[0]);
  }
  return 2;
}

}  // namespace hh
