// SettingsPanel: the comfort and accessibility rows of the main menu's settings panel, beside the
// music and effects rows that MainMenuHandler keeps: look sensitivity, inverted look, control size
// and opacity, vibration, the frame-rate cap, graphics quality, "tap instead of hold", text size and
// the language (each language by its own name).
// Each control changes ComfortSettings::Current(), which is stored at once under the setting's own
// key; each switch's label shows its value. Three pages (sound, controls, display) share the box, so
// it stays clear of the screen's banners; the panel opens on the sound page with the stored values.
// Depends on engine/core, engine/ui, game/comfort, game/frontend (the click).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <vector>

class SettingsPanel : public hh::Component {
 public:
  enum Page : int { kSound = 0, kControls = 1, kDisplay = 2 };

  std::vector<hh::Ref<hh::GameObject>> soundPage;  // the sound page's rows, beside the box's title
  hh::Ref<hh::GameObject> controlsPage;
  hh::Ref<hh::GameObject> displayPage;
  std::vector<hh::Ref<hh::UiImage>> tabs;  // by page; the open page's tab is lit
  hh::Ref<hh::Slider> lookSlider;     // percent of the designed turn rate
  hh::Ref<hh::Slider> opacitySlider;  // percent of the designed look of the controls
  hh::Ref<hh::Text> invertLabel;
  hh::Ref<hh::Text> sizeLabel;
  hh::Ref<hh::Text> vibrationLabel;
  hh::Ref<hh::Text> frameCapLabel;
  hh::Ref<hh::Text> graphicsLabel;
  hh::Ref<hh::Text> tapLabel;
  hh::Ref<hh::Text> textSizeLabel;
  hh::Ref<hh::Text> languageLabel;

  template <class V>
  void Fields(V& v) {
    v("soundPage", soundPage);
    v("controlsPage", controlsPage);
    v("displayPage", displayPage);
    v("tabs", tabs);
    v("lookSlider", lookSlider);
    v("opacitySlider", opacitySlider);
    v("invertLabel", invertLabel);
    v("sizeLabel", sizeLabel);
    v("vibrationLabel", vibrationLabel);
    v("frameCapLabel", frameCapLabel);
    v("graphicsLabel", graphicsLabel);
    v("tapLabel", tapLabel);
    v("textSizeLabel", textSizeLabel);
    v("languageLabel", languageLabel);
  }

  void OnEnable() override;

  void ShowPage(int page);

  void LookSensitivityChanged();
  void ControlOpacityChanged();
  void ToggleInvertLook();
  void NextControlSize();
  void ToggleVibration();
  void ToggleFrameCap();
  void ToggleGraphics();
  void ToggleTapInsteadOfHold();
  void ToggleTextSize();
  void NextLanguage();

 private:
  void ShowValues();
  void Changed();  // stores, applies and shows
};
