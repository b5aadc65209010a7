#include "game/gameplay/KeeperCue.h"

#include "engine/core/time.h"
#include "game/gameplay/KeeperSense.h"

namespace {

constexpr float kHeartGrow = 0.35f;     // extra scale at the top of a beat (the scene leaves room for it)
constexpr float kRestingShare = 0.35f;  // share of the vignette's strength between beats
constexpr float kFarShare = 0.3f;       // share of it at the far edge of the cue, so it is seen at once

void SetActive(const hh::Ref<hh::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetAlpha(hh::UiImage& image, float alpha) {
  image.color.a = alpha;
  image.SetEnabled(alpha > 0);
}

}  // namespace

void KeeperCue::OnStart() {
  SetActive(heard, false);
  SetActive(lost, false);
  if (vignette) SetAlpha(*vignette, 0);
  if (heart) heart->gameObject().SetActive(false);
}

void KeeperCue::OnUpdate() {
  if (bannerLeft_ > 0 && (bannerLeft_ -= time().Delta()) <= 0) {
    SetActive(heard, false);
    SetActive(lost, false);
  }
  const KeeperSense* sense = KeeperSense::Instance.Get();
  const float near = sense ? sense->Proximity() : 0;
  // Each beat starts strong and fades through the rest of it.
  const float fade = near > 0 ? 1 - sense->BeatPhase() : 0;
  const float beat = fade * fade;
  if (vignette) {
    const float strongest = sense && sense->Chasing() ? chaseAlpha : calmAlpha;
    const float reach = near > 0 ? kFarShare + (1 - kFarShare) * near : 0;
    SetAlpha(*vignette, reach * strongest * (kRestingShare + (1 - kRestingShare) * beat));
  }
  if (heart) {
    heart->gameObject().SetActive(near > 0);
    const float k = 1 + kHeartGrow * beat;
    heart->transform().localScale = {k, k, 1};
    heart->color.a = 0.5f + 0.5f * near;
  }
}

void KeeperCue::Heard() { ShowBanner(heard, lost); }

void KeeperCue::Lost() { ShowBanner(lost, heard); }

void KeeperCue::ShowBanner(const hh::Ref<hh::GameObject>& shown, const hh::Ref<hh::GameObject>& hidden) {
  SetActive(hidden, false);
  SetActive(shown, true);
  bannerLeft_ = bannerSeconds;
}
