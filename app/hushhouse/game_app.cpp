#include "app/hushhouse/game_app.h"

#include "engine/core/runtime.h"
#include "engine/math/math.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

#include <cstdio>
#include <memory>

namespace hh {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;  // seconds of virtual time per headless frame

void ConnectEventStream(Runtime& rt) {
  EventStream::SetClock([] { return Time::RealNow(); });
  Log::AddSink([](LogLevel level, const std::string& text) {
    EventStream::Emit({{"type", "log"}, {"level", LogLevelName(level)}, {"text", text}});
  });
  Time::SetScaleObserver([](float value) { EventStream::Emit({{"type", "timescale"}, {"value", value}}); });
  rt.Scenes().AddStartedObserver(
      [](const std::string& name) { EventStream::Emit({{"type", "scene"}, {"name", name}}); });
}

}  // namespace

int RunGame(const Options& options) {
  Runtime& rt = Runtime::Get();
  if (!options.dataDir.empty()) SetDataDir(options.dataDir);
  if (options.seed) Random::Seed(*options.seed);
  if (!options.events.empty() && !EventStream::Open(options.events)) {
    std::fprintf(stderr, "hushhouse: cannot write the event stream to %s\n", options.events.c_str());
    return 1;
  }
  ConnectEventStream(rt);
  if (options.headless) rt.SetClock(std::make_shared<VirtualClock>());
  else rt.SetClock(std::make_shared<WallClock>());

  while (!rt.Quitting()) {
    if (options.seconds && rt.GetClock().Now() >= *options.seconds - 1e-9) break;
    if (auto* v = rt.Virtual()) v->Advance(kHeadlessFrame);
    rt.RunFrame();
  }
  rt.Reset();
  Prefs::Get().Flush();  // the platform's promise: whatever was stored is on disk when the game ends
  EventStream::Close();
  return 0;
}

int RunCommand(const Options& options) {
  switch (options.command) {
    case Options::Command::Help:
      std::fputs(UsageText(), stdout);
      return 0;
    case Options::Command::Run:
      return RunGame(options);
    default:
      std::fprintf(stderr, "hushhouse: this command is not available in this build\n");
      return 2;
  }
}

}  // namespace hh
