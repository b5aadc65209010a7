#include "app/hushhouse/game_app.h"

#include "app/hushhouse/ad_overlay.h"
#include "app/hushhouse/commands.h"
#include "app/hushhouse/figures.h"
#include "app/hushhouse/script_actions.h"
#include "app/hushhouse/script_runner.h"
#include "engine/audio/audio_service.h"
#include "engine/context/engine.h"
#include "engine/audio/wav.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/math/math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/asset_dir.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/ui/strings.h"
#include "engine/platform/open_url.h"
#include "engine/platform/platform.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_service.h"
#include "engine/render/window.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/ui_service.h"
#include "game/GameTypes.h"
#include "game/comfort/AppLifecycle.h"
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/FullScreenAdPause.h"
#include "game/comfort/PlayerComfort.h"
#include "game/comfort/Vibrator.h"
#include "bot/AutoPlayer.h"
#include "bot/ControlFinger.h"
#include "game/monetization/MonetizationData.h"
#include "game/monetization/ServerIntegrationManager.h"
#include "sdk/ads/ad_sim.h"
#include "sdk/all/stand_ins.h"
#include "sdk/ads/test_ads.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace hh {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;  // seconds of virtual time per headless frame
constexpr double kFastForwardBudget = 0.1;  // seconds of real time a refresh may play (Frame)
constexpr double kRelayPatience = 5;         // seconds of real time a relayed touch may take to come back
constexpr double kSuspendedFrame = 0.05;       // seconds between looks while the app is put away
constexpr const char* kFirstScene = "FirstLoading";

std::filesystem::path ScenesDir() {
  if (const char* env = std::getenv("HUSHHOUSE_SCENES")) return env;
  return AssetDir() / "scenes";
}

void ConnectEventStream(Runtime& rt) {
  // The stream keeps the clock: events written after the runtime is gone carry its last frame's time.
  EventStream::SetClock([time = rt.SharedTime()] { return time->RealNow(); });
  Log::AddSink([](LogLevel level, const std::string& text) {
    if (level == LogLevel::Debug && !Log::Verbose()) return;  // per-frame traces only when asked for
    EventStream::Emit({{"type", "log"}, {"level", LogLevelName(level)}, {"text", text}});
  });
  rt.time().SetScaleObserver([](float value) {
    // The scale is a float; six significant digits write 0.0001 as 0.0001, not its double neighbour.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    EventStream::Emit({{"type", "timescale"}, {"value", std::strtod(text, nullptr)}});
  });
  rt.Scenes().AddStartedObserver(
      [](const std::string& name) { EventStream::Emit({{"type", "scene"}, {"name", name}}); });
}

std::vector<std::filesystem::path> SceneFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  return files;
}

// Registers every scene file in `dir` under its file name; a name registered before is replaced.
int RegisterScenes(Runtime& rt, const std::filesystem::path& dir) {
  const auto files = SceneFiles(dir);
  for (const auto& file : files) rt.Scenes().Register(file.stem().string(), FileSceneBuilder(file.string()));
  return static_cast<int>(files.size());
}

// ---- quitting on a signal ----

// SIGTERM and SIGINT end every mode as a normal quit does (quit steps, saves, the store flushed).
// SDL's own handlers are kept out: they turn the signals into window events that headless runs never
// read. A second signal, while the quit runs, ends the process at once.
volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int signal) { quitSignal = signal; }

void InstallQuitSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

// The test ads are laid out in size units of the screen, as on a phone.
void FitTestAds(Vec2 screen) {
  const float density = std::max(1.0f, screen.y / 360.0f);  // pixels per ad size unit
  sdk::TestAds::SetScreenSize(screen.x / density, screen.y / density);
}

// Window runs: SDL's events into input and the platform (its lifecycle and size); quit handled here,
// and the screen's size as the last frame drew it. Gives the number of fingers pressed, moved or lifted.
int PumpWindowEvents(Runtime& rt, Platform& platform) {
  Window* window = rt.render().GetWindow();
  Vec2 perPoint{1, 1};
  if (window) {
    Vec2 points = window->Size(), pixels = window->DrawableSize();
    if (points.x > 0 && points.y > 0) perPoint = pixels / points;
    if (pixels != rt.input().ScreenSize()) FitTestAds(pixels);
    rt.input().SetScreenSize(pixels);
  }
  int touches = 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) rt.RequestQuit();
    touches += event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
    platform.OnWindowEvent(event);
    FeedSdlEvent(rt.input(), event, perPoint);
  }
  return touches;
}

// The background as the platform tells it: the pause panel, audio paused, the preferences written.
void FollowLifecycle(Platform& platform, Runtime& rt) {
  platform.SetLifecycleHandler([&rt](LifecycleEvent event) {
    if (event == LifecycleEvent::Background) AppLifecycle::EnterBackground(rt);
    else AppLifecycle::EnterForeground(rt);
  });
}

// One run's frames and its end, held together on the heap: the platform may call the frames after
// RunGame has returned (a browser calls them between its own work).
struct GameRun {
  Options options;
  std::unique_ptr<Engine> engine;
  Runtime& rt;
  Platform& platform;
  std::unique_ptr<AutoPlayer> bot;  // its step is the runtime's: it goes after the engine (Finish)
  bool windowed = false;
  std::unique_ptr<ScriptRunner> runner;
  std::optional<FigureRecorder> figures;
  int status = 0;
  int touchesAway = 0;  // the automated player's, relayed by the platform and not yet back
  double awaySince = 0;

  // The automated player's fingers: to the platform's touch input where it relays them (a browser
  // test), else straight into the pointer routing.
  void Touch(int finger, PointerPhase phase, Vec2 at) {
    const Platform::TouchPhase relayed = phase == PointerPhase::Down ? Platform::TouchPhase::Down
                                         : phase == PointerPhase::Up ? Platform::TouchPhase::Up
                                                                     : Platform::TouchPhase::Move;
    switch (platform.RelayTouch(finger, relayed, at.x, at.y)) {
      case Platform::Relayed::Sent:
        if (touchesAway++ == 0) awaySince = platform.Now();
        return;
      case Platform::Relayed::Unfelt:  // nothing comes back, and a person's move there did nothing either
        return;
      case Platform::Relayed::No:
        rt.input().InjectPointer(finger, phase, at);
    }
  }

  // A relayed touch comes back between refreshes: until it has, no frame runs and the clock stays,
  // so it lands on the frame it was made for.
  bool AwaitingTouches() {
    if (touchesAway == 0) return false;
    if (platform.Now() - awaySince < kRelayPatience) return true;
    Log::Error(std::to_string(touchesAway) + " relayed touch(es) did not come back");
    touchesAway = 0;
    return false;
  }

  // One refresh. A run on the virtual clock with a window (a scripted run in the browser) plays up to
  // --burst frames of game time for up to kFastForwardBudget of real time and draws only the last, so
  // that it is not held to the display's pace; the frames and their events are the same. Drawing
  // is most of a refresh in a software rasteriser, so a long unattended run asks for long bursts.
  bool Frame() {
    if (!windowed || !options.virtualClock) return Step();
    const double until = platform.Now() + kFastForwardBudget;
    bool more = true;
    for (int i = 1; more && i <= options.burst; ++i) {
      const bool last = i == options.burst || platform.Now() >= until;
      rt.render().SetDrawing(last);
      more = Step();
      if (last || touchesAway > 0) break;
    }
    rt.render().SetDrawing(true);
    return more;
  }

  bool Step() {
    if (rt.Quitting()) return false;
    if (options.seconds && rt.GetClock().Now() >= *options.seconds - 1e-9) return false;
    if (windowed) touchesAway = std::max(0, touchesAway - PumpWindowEvents(rt, platform));
    if (AwaitingTouches()) return true;
    if (quitSignal && !rt.QuitRequested()) {
      Log::Info(std::string("Quitting on ") + (quitSignal == SIGINT ? "SIGINT" : "SIGTERM"));
      rt.RequestQuit();
    }
    if (windowed && platform.Suspended() && !rt.QuitRequested()) return true;
    if (runner) {
      runner->Tick();
      if (runner->Failed()) {
        std::fprintf(stderr, "hushhouse: %s\n", runner->Failure().c_str());
        status = 1;
        return false;
      }
      if (runner->Finished()) rt.RequestQuit();
    }
    rt.RunFrame();
    // The first frame runs at time 0; a start held for an answer that only comes between frames (the
    // browser's) keeps the clock where it is, as a blocking wait would.
    if (auto* v = rt.Virtual(); v && !rt.Holding()) v->Advance(kHeadlessFrame);
    return !rt.Quitting();
  }

  // Window runs keep to the player's frame-rate cap; a suspended app looks in now and then.
  double Period() const {
    if (!windowed) return 0;
    return platform.Suspended() ? kSuspendedFrame : 1.0 / ComfortSettings::FrameCap();
  }

  int Finish() {
    if (!rt.Quitting()) {  // --seconds or a failed script: quit steps still run
      rt.RequestQuit();
      rt.RunFrame();
    }
    if (figures && !figures->Write() && status == 0) status = 1;
    if (!options.recordAudio.empty()) {
      std::string why;
      if (!WriteWavFile(options.recordAudio, AudioEngine::Get().TakeRecording(), &why)) {
        std::fprintf(stderr, "hushhouse: cannot write the run's sound: %s\n", why.c_str());
        if (status == 0) status = 1;
      }
    }
    runner.reset();
    bot->Finger().SetOutlet(nullptr);
    Vibrator::SetMotor(nullptr);
    platform.SetLifecycleHandler(nullptr);
    // The scenes go first, then the services (window and output closed); the runtime writes its
    // preference store as it goes: the platform's promise that whatever was stored is on disk.
    engine.reset();
    EventStream::Close();
    return status;
  }
};

}  // namespace

int RunGame(const Options& options) {
  // Checked before anything is opened or written.
  if (!options.scenesDir.empty() && SceneFiles(options.scenesDir).empty()) {
    std::fprintf(stderr, "hushhouse: --scenes: no scene files (*.json) in %s\n", options.scenesDir.c_str());
    return 1;
  }
  Platform& platform = NativePlatform();
  const bool windowed = !options.headless;
  // The run's engine: the wall clock for a window, the virtual clock that a headless run (or one
  // with --clock virtual) advances.
  const bool wallClock = windowed && !options.virtualClock;
  auto engine = std::make_unique<Engine>(EngineOptions{
      .platform = &platform, .clock = wallClock ? std::make_shared<WallClock>(platform) : nullptr});
  Runtime& rt = engine->runtime();
  auto run = std::make_shared<GameRun>(GameRun{.options = options, .engine = std::move(engine), .rt = rt, .platform = platform,
                                               .bot = std::make_unique<AutoPlayer>(rt)});
  Log::SetVerbose(options.verbose);
  if (!options.dataDir.empty()) SetDataDir(options.dataDir);
  NavMesh::SetDefaultCacheDirectory(CacheDir());  // a scene's bake is done once per device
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
    MonetizationData::Shared().isTesting = true;  // a simulated run keeps test ads unless the document says otherwise
  }
  if (!options.adsConfigUrl.empty()) ServerIntegrationManager::UrlOverride = options.adsConfigUrl;

  if (!options.script.empty()) {
    ParsedScript script = LoadScript(options.script);
    if (!script.error.empty()) {
      std::fprintf(stderr, "hushhouse: %s\n", script.error.c_str());
      return 1;
    }
    run->runner = std::make_unique<ScriptRunner>(rt.time(), std::move(script.steps),
                                            std::make_unique<GameScriptActions>(
                                                rt,
                                                [bot = run->bot.get()](const std::string& mode) {
                                                  bot->Start(mode == "lose" ? AutoPlayer::Mode::Lose
                                                                            : AutoPlayer::Mode::Win);
                                                  return std::string();
                                                },
                                                [bot = run->bot.get()] { bot->Stop(); }));
  }

  InstallQuitSignals();
  ConnectEventStream(rt);
  Strings::SetDirectory(AssetDir() / "strings");
  ComfortSettings::LoadCurrent(rt.prefs());
  PlayerComfort::Attach(rt);
  FullScreenAdPause::Attach(rt);
  run->windowed = windowed;
  FollowLifecycle(platform, rt);
  if (options.headless) UseHeadlessUrlOpener();

  // The sound device opens on a helper thread while the GL driver loads, the longest wait of the
  // start: neither touches the other (the sound library reaches no SDL subsystem).
  // A browser build has no threads (starting one takes the page down): it opens in turn below.
  std::future<AudioOutput> audioOpened;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  try {
    audioOpened = std::async(std::launch::async, [&rt, headless = options.headless] { return rt.audio().Open(headless); });
  } catch (const std::system_error&) {
    // No thread to be had: in turn, too.
  }
#endif
  RenderMode mode = windowed ? RenderMode::Window : options.renderOffscreen ? RenderMode::Offscreen : RenderMode::None;
  std::string error;
  if (!rt.render().Start({.mode = mode, .width = options.width, .height = options.height,
                          .requireES = options.glesOnly, .bakeCache = CacheDir(),
                          .shadows = !options.noShadows},
                         &error)) {
    std::fprintf(stderr, "hushhouse: cannot draw: %s\n", error.c_str());
    return 1;
  }
  if (!options.figures.empty()) run->figures.emplace(rt, options.figures);
  if (windowed) ConfigureSdlTouch();
  if (windowed && platform.OpenHaptics()) Vibrator::SetMotor([&platform](int ms) { return platform.Vibrate(ms); });
  Vec2 screen = rt.render().ScreenSize();
  rt.input().SetScreenSize(screen);
  FitTestAds(screen);
  if (audioOpened.valid()) audioOpened.get();
  else rt.audio().Open(options.headless);
  if (!options.recordAudio.empty()) AudioEngine::Get().StartRecording();
  AdOverlay::Install(rt, &rt.ui());
  run->bot->AddStep();
  sdk::AddStandInSteps(rt);  // after the automated player's, as the networks' own object once ran

  if (RegisterScenes(rt, ScenesDir()) == 0 || !rt.Scenes().Has(kFirstScene)) {
    std::fprintf(stderr, "hushhouse: no scenes in %s%s\n", ScenesDir().string().c_str(),
                 AssetDir().empty() ? " (no share/hushhouse or assets folder beside the executable; HUSHHOUSE_ASSETS names one)"
                                    : "");
    return 1;
  }
  if (!options.scenesDir.empty()) RegisterScenes(rt, options.scenesDir);
  rt.Scenes().LoadScene(kFirstScene);
  if (options.bot) run->bot->Start(AutoPlayer::Mode::WholeGame);
  if (windowed) {
    run->bot->Finger().SetOutlet(
        [run = run.get()](int finger, PointerPhase phase, Vec2 at) { run->Touch(finger, phase, at); });
  }

  return platform.RunFrames({.frame = [run] { return run->Frame(); },
                             .period = [run] { return run->Period(); },
                             .finish = [run] { return run->Finish(); }});
}

namespace {

// A command's own usage error (status 2) is one line; where its help is follows.
int WithUsageHint(Options::Command command, int status) {
  if (status == 2) std::fprintf(stderr, "%s\n", UsageHint(command).c_str());
  return status;
}

}  // namespace

int RunCommand(const Options& options) {
  GameTypes::Register();  // before any scene file is read, the game's or check-scenes'
  sdk::UseStandIns();     // the SDKs the game talks to, before its settings reach them
  switch (options.command) {
    case Options::Command::Help:
      std::fputs(HelpText(options.helpTopic), stdout);
      return 0;
    case Options::Command::Version:
      std::fputs(VersionText(), stdout);
      return 0;
    case Options::Command::Run:
      return RunGame(options);
    case Options::Command::AdConfig:
      return WithUsageHint(options.command, AdConfigCommand(options.commandArgs));
    case Options::Command::ServeConfig:
      return WithUsageHint(options.command, ServeConfigCommand(options.commandArgs));
    case Options::Command::CheckScenes: {
      Engine engine;  // the scenes are built as the game would build them
      return CheckScenesCommand(options.commandArgs.empty() ? ScenesDir().string() : options.commandArgs[0]);
    }
  }
  return 2;
}

}  // namespace hh
