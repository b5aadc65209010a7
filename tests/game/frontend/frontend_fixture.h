// The front-end scenes as the game runs them, headless: the scene files from assets/scenes, the
// first loading scene's managers, a stand-in "GamePlay" scene, the event stream recorded with the
// real time of each event, controls pressed through the pointer path, and a scratch preference store.
// Everything runs on the virtual clock; the ad configuration download is refused at once (a closed
// local port), so every configuration fallback is in force.
#pragma once

#include "engine/core/runtime.h"
#include "engine/platform/event_stream.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FrontEndTest : public ::testing::Test {
 public:
  struct Event {
    double t;  // real seconds since the runtime's start
    nlohmann::ordered_json json;
  };

  static std::string ScenePath(const std::string& name);

 protected:
  void SetUp() override;
  void TearDown() override;

  // The first loading scene through its first frame.
  void Boot();
  // Boot, then on to the main menu (10 s of bar) and through its first frame.
  void ToMainMenu();
  // A fresh runtime with the same preference store: the next run of the game.
  void Restart();

  // A finger down on the centre of the active control `name` and up on the next frame; fails the
  // test when no such control is on screen.
  void Tap(const std::string& name);
  void PressBack();
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += kFrame) rt.Step(kFrame);
    return done();
  }
  bool RunUntilScene(const std::string& name, double seconds);
  std::string Scene() const { return rt.Scenes().CurrentName(); }
  bool Active(const std::string& name) const;

  // Events of `type` whose keys include all of `match`.
  std::vector<Event> Events(const std::string& type, const nlohmann::ordered_json& match = nlohmann::ordered_json::object()) const;
  void ClearEvents() { events_.clear(); }

  static constexpr double kFrame = 1.0 / 60.0;
  hh::Runtime& rt = hh::testing::World();

 private:
  void Clean();
  void Register();
  std::vector<Event> events_;
  int listener_ = 0;
};
