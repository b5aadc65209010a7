/*
 * Ensure makes the component that drives the networks and returns at once while it is alive. The
 * component drains the queue in its update, then ticks the test ads before both networks in its
 * late update.
 */
#include "sdk/ads/frame_pump.h"

#include "engine/core/runtime.h"
#include "sdk/ads/primary_network.h"
#include "sdk/ads/test_ads.h"
#include "sdk/ads/video_network.h"

namespace sdk {
namespace {

class Pump : public hh::Component {
 public:
  void OnUpdate() override { primary::detail::DrainMainThreadQueue(); }
  void OnLateUpdate() override {
    TestAds::Tick();
    primary::detail::Tick();
    video::detail::Tick();
  }
};

struct PumpState {
  hh::Ref<Pump> pump;
  bool everMade = false;
};

PumpState& P() {
  static PumpState state;
  return state;
}

}  // namespace

void FramePump::Ensure() {
  if (P().pump) return;
  // True only when an earlier pump has gone, so the first creation skips the resets.
  if (P().everMade) {
    TestAds::ResetSession();
    primary::detail::ResetSession();
    video::detail::ResetSession();
  }
  hh::Runtime& rt = hh::Runtime::Get();
  hh::GameObject* object = rt.KeptScene().CreateObject(kObjectName);
  P().pump = object->AddComponent<Pump>();
  P().everMade = true;
}

}  // namespace sdk
