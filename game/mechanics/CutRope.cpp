#include "game/mechanics/CutRope.h"

#include "engine/platform/log.h"
#include "game/gameplay/GamePlayHandler.h"

void CutRope::OnCreate() {
  if (!instance) {
    instance = this;
    return;
  }
  // One rope per scene: the first keeps the registration, so instance stays usable.
  hh::Log::Warning("A second CutRope on '" + gameObject().Name() + "' is not registered; '" +
                   instance->gameObject().Name() + "' stays the scene's rope");
}

void CutRope::ActiveCutfun() {
  anim->SetTrigger("cutmyrop");
  StartSequence(Wait());
}

hh::Sequence CutRope::Wait() {
  co_await hh::WaitRealtime(1.0);
  co_await hh::WaitRealtime(2.0);
  // CUT pressed again during a cut runs a later sequence that may end after the level has: the
  // player (whose hands these are) and the controls may be gone by then.
  for (auto& piece : Roplist)
    if (piece) piece->SetActive(false);
  if (myPartical) myPartical->SetActive(true);
  if (RopButton) RopButton->SetActive(false);
  co_await hh::WaitRealtime(1.0);
  if (Hands) Hands->SetActive(false);
  if (GamePlayHandler::instance) GamePlayHandler::instance->itemCheck = true;
}
