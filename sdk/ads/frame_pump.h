// Ties the stand-in ad networks to the runtime's main loop: a hidden object kept across scenes whose
// component drains the primary network's main-thread queue early in each frame and advances the
// simulated networks and the test ads late in it. Every entry point of the networks calls Ensure.
// A runtime reset destroys the hidden object; the next Ensure then starts every network afresh, so each
// test and each run begins with nothing loaded or showing. Depends on core.
#pragma once

namespace sdk {

class FramePump {
 public:
  static constexpr const char* kObjectName = "(ad networks)";
  static void Ensure();
};

}  // namespace sdk
