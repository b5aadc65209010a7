/*
 * Checks at the end of each frame whether a full-screen ad is showing, and holds or releases game
 * time and audio only when that answer changes.
 */
#include "game/comfort/FullScreenAdPause.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "sdk/api/sdks.h"

#include <memory>

namespace {

struct Cover {
  bool covered = false;
  bool audioWasPaused = false;

  void Run(hh::Time& time) {
    const bool now = sdk::FullScreenAdShowing();
    if (now == covered) return;
    covered = now;
    time.SetHeld(covered);
    hh::AudioEngine& audio = hh::AudioEngine::Get();
    // Read only on opening and before the pause below; read later, it would record this pause
    // itself. If audio was already paused, closing leaves it so.
    if (covered) audioWasPaused = audio.Paused();
    audio.SetPaused(covered || audioWasPaused);
  }
};

}  // namespace

void FullScreenAdPause::Attach(hh::Runtime& runtime) {
  // The step's lambda shares ownership, so the state outlives this call.
  auto cover = std::make_shared<Cover>();
  // Before the audio step, so a covered frame already mixes nothing.
  runtime.AddStep(hh::Stage::EndOfFrame, "full-screen ad pause", [cover, &runtime] { cover->Run(runtime.time()); }, "frame finish");
}
