/*
 * Plays music through one audio source and effects through another, both made in OnCreate, which
 * has to run first because the methods use the sources without a null check. _soundEnabled is
 * shared state: the volume queries and the guarded play calls read it, and EnableSounds changes it
 * together with both sources. It is read from the preference store once, at creation, and goes
 * back there when PersistSetting is called.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/runtime.h"
#include "engine/platform/prefs.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// "true"/"false" in any letter case, blanks around allowed.
std::optional<bool> ParseBool(std::string text) {
  // The parameter is unsigned char because isspace is undefined for negative values, which a plain
  // char can hold.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  // base() of the reverse iterator points just past the last non-blank, so only the tail goes.
  // Text of blanks alone is already empty here, and the erase does nothing.
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace

void SoundManager::OnCreate() {
  _FGAudioSource = gameObject().AddComponent<hh::AudioSource>();
  _FGAudioSource->SetName("(AudioSource)FG");
  _BGAudioSource = gameObject().AddComponent<hh::AudioSource>();
  _BGAudioSource->SetName("(AudioSource)BG");
  // The current value goes in as the fallback text, so a missing key parses back to the value
  // already held; text that ParseBool rejects leaves it unchanged too.
  const std::string stored = runtime().prefs().GetString(Savebox_KEY, BoolText(_soundEnabled));
  _soundEnabled = ParseBool(stored).value_or(_soundEnabled);
}

bool SoundManager::IsEffectsPlaying() const { return _FGAudioSource->IsPlaying(); }

float SoundManager::EffectsLevel() const {
  return _soundEnabled && _FGAudioSource->Enabled() ? _FGAudioSource->Volume() : 0.0f;
}

float SoundManager::MusicLevel() const {
  return _soundEnabled && _BGAudioSource->Enabled() ? _BGAudioSource->Volume() : 0.0f;
}

void SoundManager::EnableSounds(bool value) {
  _soundEnabled = value;
  _BGAudioSource->SetEnabled(value);
  _FGAudioSource->SetEnabled(value);
}

void SoundManager::MusicEnabled(bool value) {
  _musicEnabled = value;
  _BGAudioSource->SetEnabled(value);
}

void SoundManager::EffectsEnabled(bool value) {
  _effectEnabled = value;
  _FGAudioSource->SetEnabled(value);
}

void SoundManager::EffectsVolume(float value) {
  // The field keeps a request above 1 while the source gets the clamped one: 1.5 is stored as 1.5
  // and played at 1, and -0.2 becomes 0 in both.
  _effectsVolume = std::max(value, 0.0f);
  _FGAudioSource->SetVolume(std::clamp(_effectsVolume, 0.0f, 1.0f));
}

void SoundManager::MusicVolume(float value) {
  _musicVolume = std::max(value, 0.0f);
  _BGAudioSource->SetVolume(std::clamp(_musicVolume, 0.0f, 1.0f));
}

void SoundManager::Play() {
  if (!_defaultBGClip) {
    hh::Log::Warning("Default Audio Clip is required for SoundManager ");
    return;
  }
  PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::PlayEffect(const hh::AudioClipPtr& _clip) {
  if (_soundEnabled && _clip) _FGAudioSource->PlayOneShot(_clip);
}

void SoundManager::PlayVocal(const hh::AudioClipPtr& _clip) {
  if (!_soundEnabled || !_clip) return;
  // A vocal takes the source's own clip slot, so it replaces the clip set there before instead of
  // being layered like a one-shot.
  _FGAudioSource->Stop();
  _FGAudioSource->SetClip(_clip);
  _FGAudioSource->Play();
}

void SoundManager::PlayEffect(const hh::AudioClipPtr& _clip, bool status) {
  _FGAudioSource->SetClip(_clip);
  _FGAudioSource->SetLoop(status);
  _FGAudioSource->Play();
}

// The argument is ignored: the effects source is stopped whichever clip is passed.
void SoundManager::StopEffect(const hh::AudioClipPtr& /*_clip*/) { _FGAudioSource->Stop(); }

void SoundManager::PlayBackgroundMusic(const hh::AudioClipPtr& _clip) {
  if (!_soundEnabled || !_clip) return;
  _BGAudioSource->SetClip(_clip);
  _BGAudioSource->SetLoop(true);
  _BGAudioSource->Play();
}

void SoundManager::StopBackgroundMusic(const hh::AudioClipPtr& _clip) {
  if (!_soundEnabled || !_clip) return;
  _BGAudioSource->SetClip(_clip);
  _BGAudioSource->SetLoop(true);
  _BGAudioSource->Stop();
}

// Pausing goes through the general switch, so clips sent to the guarded play calls meanwhile are
// dropped, not queued for Resume.
void SoundManager::Pause() { EnableSounds(false); }

void SoundManager::Resume() { EnableSounds(true); }

void SoundManager::PersistSetting() { runtime().prefs().SetString(Savebox_KEY, BoolText(_soundEnabled), /*flush=*/true); }
