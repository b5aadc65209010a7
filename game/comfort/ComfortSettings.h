// ComfortSettings: the player's comfort, accessibility and ad-privacy choices, each kept in the
// preference store under a key of its own, so a restart brings them back. One process-wide record
// (Current()) that the settings panel changes and PlayerComfort puts into every scene; Apply() hands
// the parts that live outside scenes (the long-press mode, the ad networks' privacy flag) to their
// owners, and puts the language in force. Values read from the store are clamped to their ranges; unknown words give the default.
// Depends on engine/platform (preferences) and sdk/api.
#pragma once

#include "engine/scene/field_reader.h"

#include <cstdint>
#include <string>

namespace hh {
class Prefs;
}

enum class ControlSize : int32_t { Small = 0, Medium = 1, Large = 2 };
enum class GraphicsQuality : int32_t { Low = 0, High = 1 };
enum class TextSize : int32_t { Normal = 0, Large = 1 };

class ComfortSettings {
 public:
  static constexpr const char* kLookSensitivityKey = "look_sensitivity";  // int, percent
  static constexpr const char* kInvertLookKey = "invert_look";            // "True"/"False"
  static constexpr const char* kControlSizeKey = "control_size";          // "Small"/"Medium"/"Large"
  static constexpr const char* kControlOpacityKey = "control_opacity";    // int, percent
  static constexpr const char* kVibrationKey = "vibration";               // "True"/"False"
  static constexpr const char* kFrameCapKey = "frame_cap";                // int, 30 or 60
  static constexpr const char* kGraphicsKey = "graphics_quality";         // "Low"/"High"
  static constexpr const char* kTapInsteadOfHoldKey = "tap_instead_of_hold";  // "True"/"False"
  static constexpr const char* kTextSizeKey = "text_size";                // "Normal"/"Large"
  static constexpr const char* kPersonalisedAdsKey = "personalised_ads";  // "True" only after opting in
  static constexpr const char* kPrivacyNoticeKey = "privacy_notice_shown";  // "True" once dismissed
  static constexpr const char* kLanguageKey = "language";                 // "en", "es", ...; none: the device's

  static constexpr int kMinSensitivity = 25, kMaxSensitivity = 200;  // percent of the designed rate
  static constexpr int kMinOpacity = 20, kMaxOpacity = 100;          // percent

  int lookSensitivity = 100;
  bool invertLook = false;
  ControlSize controlSize = ControlSize::Medium;
  int controlOpacity = 100;  // of the designed look
  bool vibration = true;
  int frameCap = 60;  // frames a second in a window: 30 or 60
  GraphicsQuality graphics = GraphicsQuality::High;
  bool tapInsteadOfHold = false;
  TextSize textSize = TextSize::Normal;
  bool personalisedAds = false;  // ad requests are non-personalised unless the player opted in
  bool privacyNoticeShown = false;
  std::string language;  // chosen in the settings; empty: the device's language when it has a table

  // The process-wide record.
  static ComfortSettings& Current();
  // The defaults, with whatever `prefs` holds for each key.
  static ComfortSettings Load(const hh::Prefs& prefs);
  // Writes the keys whose stored value differs, then flushes the store.
  void Save(hh::Prefs& prefs) const;
  // Hands the choices that live outside scenes to their owners.
  void Apply() const;

  // Current() loaded from the run's store (Runtime::prefs()) and applied: the start of a run.
  static void LoadCurrent(const hh::Prefs& prefs);
  // Current() saved to the run's store and applied: after each change.
  static void Commit(hh::Prefs& prefs);

  // Derived values.
  float ControlScale() const;     // 0.8, 1 or 1.25
  float LookScale() const { return lookSensitivity / 100.0f; }
  float TextScale() const { return textSize == TextSize::Large ? 1.25f : 1.0f; }
  static int FrameCap() { return Current().frameCap; }
  // The language shown: the chosen one, else the first of the device's that has a table, else English.
  std::string LanguageInForce() const;
};

HH_ENUM(ControlSize, {"Small", ControlSize::Small}, {"Medium", ControlSize::Medium}, {"Large", ControlSize::Large})
HH_ENUM(GraphicsQuality, {"Low", GraphicsQuality::Low}, {"High", GraphicsQuality::High})
HH_ENUM(TextSize, {"Normal", TextSize::Normal}, {"Large", TextSize::Large})
