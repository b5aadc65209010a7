/*
 * Turns presses and slider moves into changes of the shared ComfortSettings and writes the result
 * back onto the controls. A handler changes one setting, then calls Changed, which commits the
 * settings and redraws the labels and sliders from them, so the display follows the settings and
 * not the control. Opening the panel takes the same drawing path without a commit.
 */
#include "game/frontend/SettingsPanel.h"

#include "engine/core/runtime.h"
#include "engine/ui/strings.h"
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/Vibrator.h"
#include "game/frontend/FrontEndSounds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFeelMilliseconds = 80;  // the buzz that says vibration is on
constexpr hh::Color kTabLit{0.36f, 0.46f, 0.85f, 1}, kTabDim{0.14f, 0.18f, 0.36f, 1};

void SetActive(const hh::Ref<hh::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

ComfortSettings& Settings() { return ComfortSettings::Current(); }

void Show(const hh::Ref<hh::Text>& label, const char* text) {
  if (label) label->text = text;
}

// Rounds before clamping, so with limits of 10 and 100 a slider at 72.6 gives 73 and one at 4
// gives 10. The slider must be set; both callers check.
int Percent(const hh::Ref<hh::Slider>& slider, int low, int high) {
  return std::clamp(static_cast<int>(std::lround(slider->Value())), low, high);
}

const char* SizeName(ControlSize size) {
  switch (size) {
    case ControlSize::Small: return "SMALL";
    case ControlSize::Medium: return "MEDIUM";
    case ControlSize::Large: return "LARGE";
  }
  // Reached only for a value outside the enum, which leaves the label blank.
  return "";
}

}  // namespace

void SettingsPanel::OnEnable() {
  ShowPage(kSound);
  ShowValues();
}

void SettingsPanel::ShowPage(int page) {
  // The sound rows are switched one by one because they sit in the box itself rather than under a
  // page object.
  for (const hh::Ref<hh::GameObject>& row : soundPage) SetActive(row, page == kSound);
  SetActive(controlsPage, page == kControls);
  SetActive(displayPage, page == kDisplay);
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i]) tabs[i]->color = static_cast<int>(i) == page ? kTabLit : kTabDim;
}

void SettingsPanel::ShowValues() {
  const ComfortSettings& s = Settings();
  // Set without notifying: a notification could call the slider's handler, which commits and comes
  // back here through Changed.
  if (lookSlider) lookSlider->SetValueWithoutNotify(static_cast<float>(s.lookSensitivity));
  if (opacitySlider) opacitySlider->SetValueWithoutNotify(static_cast<float>(s.controlOpacity));
  Show(invertLabel, s.invertLook ? "ON" : "OFF");
  Show(sizeLabel, SizeName(s.controlSize));
  Show(vibrationLabel, s.vibration ? "ON" : "OFF");
  Show(frameCapLabel, s.frameCap == 30 ? "30 FPS" : "60 FPS");
  Show(graphicsLabel, s.graphics == GraphicsQuality::Low ? "LOW" : "HIGH");
  Show(tapLabel, s.tapInsteadOfHold ? "ON" : "OFF");
  Show(textSizeLabel, s.textSize == TextSize::Large ? "LARGE" : "NORMAL");
  if (languageLabel) languageLabel->text = hh::Strings::NameOf(s.LanguageInForce());
}

void SettingsPanel::Changed() {
  ComfortSettings::Commit(runtime().prefs());
  ShowValues();
}

void SettingsPanel::LookSensitivityChanged() {
  if (!lookSlider) return;
  Settings().lookSensitivity = Percent(lookSlider, ComfortSettings::kMinSensitivity, ComfortSettings::kMaxSensitivity);
  Changed();
}

void SettingsPanel::ControlOpacityChanged() {
  if (!opacitySlider) return;
  Settings().controlOpacity = Percent(opacitySlider, ComfortSettings::kMinOpacity, ComfortSettings::kMaxOpacity);
  Changed();
}

void SettingsPanel::ToggleInvertLook() {
  Settings().invertLook = !Settings().invertLook;
  Changed();
  frontend::PlayGenericClick(runtime());
}

void SettingsPanel::NextControlSize() {
  ControlSize& size = Settings().controlSize;
  size = size == ControlSize::Small ? ControlSize::Medium : size == ControlSize::Medium ? ControlSize::Large : ControlSize::Small;
  Changed();
  frontend::PlayGenericClick(runtime());
}

void SettingsPanel::ToggleVibration() {
  Settings().vibration = !Settings().vibration;
  Changed();
  // Asked for after Changed, so the new vibration setting is already committed when the pulse is
  // requested.
  Vibrator::Pulse(kFeelMilliseconds);
  frontend::PlayGenericClick(runtime());
}

void SettingsPanel::ToggleFrameCap() {
  // Anything other than 30 becomes 30, so a value outside the pair is brought back to it on the
  // first press.
  Settings().frameCap = Settings().frameCap == 30 ? 60 : 30;
  Changed();
  frontend::PlayGenericClick(runtime());
}

void SettingsPanel::ToggleGraphics() {
  Settings().graphics = Settings().graphics == GraphicsQuality::Low ? GraphicsQuality::High : GraphicsQuality::Low;
  Changed();
  frontend::PlayGenericClick(runtime());
}

void SettingsPanel::ToggleTapInsteadOfHold() {
  Settings().tapInsteadOfHold = !Settings().tapInsteadOfHold;
  Changed();
  frontend::PlayGenericClick(runtime());
}

void SettingsPanel::NextLanguage() {
  const std::vector<std::string> languages = hh::Strings::Available();
  auto shown = std::find(languages.begin(), languages.end(), Settings().LanguageInForce());
  // The increment runs only when the language was found. With three languages, the second moves to
  // the third, and the third reaches the end and wraps to the first; an unknown language also goes
  // to the first. The list must not be empty, since front() needs an element.
  Settings().language = shown == languages.end() || ++shown == languages.end() ? languages.front() : *shown;
  Changed();
  frontend::PlayGenericClick(runtime());
}

void SettingsPanel::ToggleTextSize() {
  Settings().textSize = Settings().textSize == TextSize::Large ? TextSize::Normal : TextSize::Large;
  Changed();
  frontend::PlayGenericClick(runtime());
}
