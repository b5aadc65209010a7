#include "engine/platform/atomic_file.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/open_url.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/support/fake_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using hh::LifecycleEvent;

// The platform layer's helpers reach whichever platform is active.
TEST(Platform, FoldersAddressesAndWholeFileWritesGoToTheActivePlatform) {
  TempDir tmp;
  hh::testing::FakePlatform fake(tmp.Path());
  EXPECT_EQ(hh::DataDir(), tmp.Path() / "data");
  EXPECT_EQ(hh::CacheDir(), tmp.Path() / "cache");

  hh::SetUrlOpener(nullptr);  // the platform's own opener
  EXPECT_TRUE(hh::OpenUrl("https://example.org/privacy"));
  EXPECT_FALSE(hh::OpenUrl("file:///etc/passwd"));  // refused before the platform sees it
  EXPECT_EQ(fake.opened, std::vector<std::string>{"https://example.org/privacy"});

  std::string error;
  const auto record = tmp.Path() / "data" / "prefs.json";
  ASSERT_TRUE(hh::WriteFileAtomic(record, "{}", error)) << error;
  EXPECT_FALSE(hh::WriteFileAtomic(tmp.Path() / "data", "{}", error));  // a folder: the write fails
  EXPECT_EQ(fake.written, std::vector<std::filesystem::path>{record});  // told once, of the whole file
}

TEST(Platform, NativeOneIsActiveAgainWhenTheFakeEnds) {
  TempDir tmp;
  { hh::testing::FakePlatform fake(tmp.Path()); }
  EXPECT_EQ(&hh::ActivePlatform(), &hh::NativePlatform());
}

// The desktop's frames: a loop until the frame says stop, then the run's status from finish.
TEST(DesktopPlatform, RunsFramesUntilOneSaysStopThenFinishes) {
  hh::DesktopPlatform desktop;
  int frames = 0, finished = 0;
  int status = desktop.RunFrames({.frame = [&] { return ++frames < 5; },
                                  .period = [] { return 0.0; },
                                  .finish = [&] { return ++finished == 1 ? 7 : 0; }});
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(status, 7);
}

TEST(DesktopPlatform, ClockStartsNearZeroAndNeverGoesBack) {
  hh::DesktopPlatform desktop;
  double last = desktop.Now();
  EXPECT_GE(last, 0);
  EXPECT_LT(last, 1);
  for (int i = 0; i < 1000; ++i) {
    double now = desktop.Now();
    ASSERT_GE(now, last);
    last = now;
  }
}

// Window events as lifecycle: focus moves between background and foreground while the window keeps
// drawing; the system's own background events put the app away until it comes back.
TEST(DesktopPlatform, WindowAndAppEventsBecomeLifecycleEvents) {
  struct Case {
    Uint32 type;
    Uint8 windowEvent;
    std::vector<LifecycleEvent> told;
    bool suspended;
  };
  const Case cases[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, {LifecycleEvent::Background}, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, {LifecycleEvent::Foreground}, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED, {}, false},
      {SDL_APP_WILLENTERBACKGROUND, 0, {LifecycleEvent::Background}, true},
      {SDL_APP_DIDENTERBACKGROUND, 0, {LifecycleEvent::Background}, true},
      {SDL_APP_WILLENTERFOREGROUND, 0, {LifecycleEvent::Foreground}, false},
      {SDL_APP_DIDENTERFOREGROUND, 0, {LifecycleEvent::Foreground}, false},
      {SDL_KEYDOWN, 0, {}, false},
  };
  for (const auto& c : cases) {
    hh::DesktopPlatform desktop;
    std::vector<LifecycleEvent> told;
    desktop.SetLifecycleHandler([&](LifecycleEvent event) { told.push_back(event); });
    SDL_Event event{};
    event.type = c.type;
    event.window.event = c.windowEvent;
    desktop.OnWindowEvent(event);
    EXPECT_EQ(told, c.told) << "event " << c.type << "/" << int(c.windowEvent);
    EXPECT_EQ(desktop.Suspended(), c.suspended) << "event " << c.type;
  }
  // Back from being put away: drawing again.
  hh::DesktopPlatform desktop;
  SDL_Event away{}, back{};
  away.type = SDL_APP_DIDENTERBACKGROUND;
  back.type = SDL_APP_DIDENTERFOREGROUND;
  desktop.OnWindowEvent(away);
  desktop.OnWindowEvent(back);
  EXPECT_FALSE(desktop.Suspended());
}

}  // namespace
