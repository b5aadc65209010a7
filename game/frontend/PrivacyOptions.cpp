/*
 * Links the personalised-ads notice and panel to the shared ComfortSettings. Both choices and the
 * notice's dismissal end in Choose, which changes the settings, then commits them, then refreshes
 * the text; the choice itself lives in the settings, so no copy of it is held here.
 */
#include "game/frontend/PrivacyOptions.h"

#include "engine/core/runtime.h"
#include "game/comfort/ComfortSettings.h"
#include "game/frontend/FrontEndSounds.h"

namespace {

void SetActive(const hh::Ref<hh::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void PrivacyOptions::OnStart() {
  SetActive(notice, !ComfortSettings::Current().privacyNoticeShown);
  ShowState();
}

void PrivacyOptions::OpenOptions() {
  // Only hides the notice: privacyNoticeShown is set in Choose, not by opening the panel.
  SetActive(notice, false);  // the panel answers it
  ShowState();
  SetActive(panel, true);
  frontend::PlayGenericClick(runtime());
}

void PrivacyOptions::CloseOptions() {
  SetActive(panel, false);
  frontend::PlayGenericClick(runtime());
}

void PrivacyOptions::AllowPersonalisedAds() { Choose(true); }

void PrivacyOptions::RefusePersonalisedAds() { Choose(false); }

// Passes the current choice back in, so dismissing records the notice as shown and leaves the
// choice as it was.
void PrivacyOptions::DismissNotice() { Choose(ComfortSettings::Current().personalisedAds); }

void PrivacyOptions::Choose(bool personalised) {
  ComfortSettings& s = ComfortSettings::Current();
  s.personalisedAds = personalised;
  s.privacyNoticeShown = true;
  ComfortSettings::Commit(runtime().prefs());
  SetActive(notice, false);
  ShowState();
  frontend::PlayGenericClick(runtime());
}

void PrivacyOptions::ShowState() {
  if (!stateText) return;
  stateText->text = ComfortSettings::Current().personalisedAds
                        ? "You get ads chosen for you from what the ad networks know about you."
                        : "You get ads that are not based on what the ad networks know about you.";
}
