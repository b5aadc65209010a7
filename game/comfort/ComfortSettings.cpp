/*
 * Carries the player's choices between the preference store and the code that acts on them.
 * LoadCurrent fills the shared record from the store and applies it; after a field of that record
 * changes, Commit saves and applies it in turn. Enum choices are stored by name through the tables
 * declared with HH_ENUM, so reading and writing depend on the same words.
 */
#include "game/comfort/ComfortSettings.h"

#include "engine/platform/locale.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/strings.h"
#include "game/mechanics/LongButtonClick.h"
#include "sdk/api/sdks.h"

#include <algorithm>
#include <string>

namespace {

const char* Word(bool value) { return value ? "True" : "False"; }

// The match is exact, so "true" in small letters gives def just as a missing key does.
bool ReadBool(const hh::Prefs& prefs, const char* key, bool def) {
  std::string stored = prefs.GetString(key, Word(def));
  return stored == "True" ? true : stored == "False" ? false : def;
}

// A stored word that matches no member gives def, so renaming an entry in the enum's table makes
// choices saved under the old name fall back to the default.
template <class E>
E ReadEnum(const hh::Prefs& prefs, const char* key, E def) {
  std::string stored = prefs.GetString(key);
  for (auto& [name, value] : hh::EnumNames<E>::kMembers)
    if (stored == name) return value;
  return def;
}

template <class E>
std::string NameOf(E value) {
  for (auto& [name, member] : hh::EnumNames<E>::kMembers)
    if (member == value) return std::string(name);
  return {};
}

void WriteString(hh::Prefs& prefs, const char* key, const std::string& value) {
  // The fallback differs from value on purpose: if the store hands it back although the key
  // exists, the comparison fails and the key is rewritten. An equal value is left alone.
  if (!prefs.HasKey(key) || prefs.GetString(key, value + "?") != value) prefs.SetString(key, value);
}

void WriteInt(hh::Prefs& prefs, const char* key, int value) {
  // Same idea with numbers: for 100 the fallback is 101, which can't pass for a match.
  if (!prefs.HasKey(key) || prefs.GetInt(key, value + 1) != value) prefs.SetInt(key, value);
}

}  // namespace

ComfortSettings& ComfortSettings::Current() {
  static ComfortSettings current;
  return current;
}

ComfortSettings ComfortSettings::Load(const hh::Prefs& prefs) {
  ComfortSettings s;
  s.lookSensitivity =
      std::clamp(prefs.GetInt(kLookSensitivityKey, s.lookSensitivity), kMinSensitivity, kMaxSensitivity);
  s.invertLook = ReadBool(prefs, kInvertLookKey, s.invertLook);
  s.controlSize = ReadEnum(prefs, kControlSizeKey, s.controlSize);
  s.controlOpacity = std::clamp(prefs.GetInt(kControlOpacityKey, s.controlOpacity), kMinOpacity, kMaxOpacity);
  s.vibration = ReadBool(prefs, kVibrationKey, s.vibration);
  // Only 30 is kept as it is; any other number, such as 45 or 0, becomes 60.
  s.frameCap = prefs.GetInt(kFrameCapKey, s.frameCap) == 30 ? 30 : 60;
  s.graphics = ReadEnum(prefs, kGraphicsKey, s.graphics);
  s.tapInsteadOfHold = ReadBool(prefs, kTapInsteadOfHoldKey, s.tapInsteadOfHold);
  s.textSize = ReadEnum(prefs, kTextSizeKey, s.textSize);
  s.personalisedAds = ReadBool(prefs, kPersonalisedAdsKey, s.personalisedAds);
  s.privacyNoticeShown = ReadBool(prefs, kPrivacyNoticeKey, s.privacyNoticeShown);
  s.language = prefs.GetString(kLanguageKey);
  return s;
}

void ComfortSettings::Save(hh::Prefs& prefs) const {
  WriteInt(prefs, kLookSensitivityKey, lookSensitivity);
  WriteString(prefs, kInvertLookKey, Word(invertLook));
  WriteString(prefs, kControlSizeKey, NameOf(controlSize));
  WriteInt(prefs, kControlOpacityKey, controlOpacity);
  WriteString(prefs, kVibrationKey, Word(vibration));
  WriteInt(prefs, kFrameCapKey, frameCap);
  WriteString(prefs, kGraphicsKey, NameOf(graphics));
  WriteString(prefs, kTapInsteadOfHoldKey, Word(tapInsteadOfHold));
  WriteString(prefs, kTextSizeKey, NameOf(textSize));
  WriteString(prefs, kPersonalisedAdsKey, Word(personalisedAds));
  WriteString(prefs, kPrivacyNoticeKey, Word(privacyNoticeShown));
  // An empty language stands for the device's choice, so no key is created for it.
  if (!language.empty()) WriteString(prefs, kLanguageKey, language);
  prefs.Flush();
}

void ComfortSettings::Apply() const {
  LongButtonClick::TapInsteadOfHold = tapInsteadOfHold;
  const sdk::Sdks& sdks = sdk::Bound();
  // The two networks take the choice in opposite senses, hence the negation here and none below.
  // Either pointer may be null.
  if (sdks.primary) sdks.primary->SetRequestConfiguration({.nonPersonalisedAds = !personalisedAds});
  if (sdks.video) sdks.video->SetPersonalisedAds(personalisedAds);
  const std::string shown = LanguageInForce();
  // Leaves early when the language is already in use, so steps that must run on each Apply belong
  // above this line.
  if (shown == hh::Strings::Language()) return;
  std::string error;
  if (!hh::Strings::Use(shown, &error)) hh::Log::Error("Language " + shown + " not shown: " + error);
}

std::string ComfortSettings::LanguageInForce() const {
  const std::vector<std::string> available = hh::Strings::Available();
  // A chosen language without a table is passed over but stays in the record, so it counts again
  // once its table is available.
  if (std::find(available.begin(), available.end(), language) != available.end()) return language;
  return hh::Strings::Pick(hh::PreferredLanguages());
}

void ComfortSettings::LoadCurrent(const hh::Prefs& prefs) {
  Current() = Load(prefs);
  Current().Apply();
}

void ComfortSettings::Commit(hh::Prefs& prefs) {
  Current().Save(prefs);
  Current().Apply();
}

float ComfortSettings::ControlScale() const {
  switch (controlSize) {
    case ControlSize::Small: return 0.8f;
    case ControlSize::Medium: return 1.0f;
    case ControlSize::Large: return 1.25f;
  }
  // Reached only by a value outside the three enumerators, since every case returns.
  return 1.0f;
}
