/*
 * Keeps one sound channel's switch, its on/off looks and its stored choice in step. Creation goes
 * from the store through Apply; a press goes from the sound manager's state through Apply and then
 * back to the store.
 */
#include "game/frontend/SoundToggle.h"

#include "engine/core/runtime.h"
#include "engine/platform/prefs.h"
#include "game/audio/SoundManager.h"

#include <string>

namespace {

const char* PrefKeyOf(SoundChannel channel) {
  return channel == SoundChannel::Music ? SoundToggle::kMusicKey : SoundToggle::kEffectsKey;
}

bool IsOn(SoundManager& sound, SoundChannel channel) {
  return channel == SoundChannel::Music ? sound.MusicEnabled() : sound.EffectsEnabled();
}

}  // namespace

bool SoundToggle::StoredOn(const hh::Prefs& prefs, SoundChannel channel) {
  // Anything but "False" counts as on, a missing key included through the default.
  return prefs.GetString(PrefKeyOf(channel), "True") != "False";
}

void SoundToggle::OnCreate() { Apply(StoredOn(runtime().prefs(), channel)); }

void SoundToggle::Toggle() {
  SoundManager* sound = Singleton<SoundManager>::Instance(runtime());
  if (!sound) return;
  // Flips what the manager reports, not the stored text.
  const bool on = !IsOn(*sound, channel);
  Apply(on);
  runtime().prefs().SetString(PrefKeyOf(channel), on ? "True" : "False");
  sound->PersistSetting();  // writes the store through, this choice included
}

void SoundToggle::Apply(bool on) {
  if (SoundManager* sound = Singleton<SoundManager>::Instance(runtime())) {
    if (channel == SoundChannel::Music) sound->MusicEnabled(on);
    else sound->EffectsEnabled(on);
  }
  // The looks change even when no sound manager is found.
  if (onLook) onLook->SetActive(on);
  if (offLook) offLook->SetActive(!on);
}
