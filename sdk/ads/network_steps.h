// The stand-in ad networks' work on the main loop, as two steps of the runtime's frame-step list:
// early in the frame ("ad networks: main-thread queue", after the input step) the primary network's
// main-thread queue runs; late in it ("ad networks", after the timers, where the networks' own object
// used to run) the simulated networks and the test ads move on: load outcomes, video ends. The app
// adds them once per run and a test once per case (its fresh context); adding them starts every
// network afresh, so each run and each test begins with nothing loaded or showing. The networks keep
// time by that runtime's real clock. Depends on core.
#pragma once

namespace hh {
class Runtime;
}

namespace sdk {

class NetworkSteps {
 public:
  static constexpr const char* kQueueStep = "ad networks: main-thread queue";
  static constexpr const char* kStep = "ad networks";

  static void Add(hh::Runtime& runtime);
  // Real seconds on the clock of the runtime the steps were last added to; 0 before.
  static double Now();

  static void RunMainThreadQueue();  // the early step
  static void Advance();             // the late step
};

}  // namespace sdk
