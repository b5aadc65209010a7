// MainMenuHandler: the controller of the "MainMenu" scene. On its first frame it reloads the saved
// progress, routes the next loading scene to level selection, resumes play, starts the idle
// animations and the menu music and calls the main-menu placement hook. Its operations are the
// handlers of the menu's buttons and sliders, bound in the scene: play, settings with music and
// effects volume, information, player name, privacy policy and the quit confirmation's yes.
// Depends on engine/core, engine/ui, engine/tween, engine/platform (preferences, open URL),
// game/core, game/audio.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <string>

class GameData;

class MainMenuHandler : public hh::Component {
 public:
  static constexpr const char* kPlayerNameKey = "playerName";

  static inline hh::Ref<MainMenuHandler> Instance;
  hh::Ref<hh::Text> ScoreText;  // held
  hh::Ref<hh::GameObject> Logo;
  hh::Ref<hh::GameObject> PlayButton;
  hh::Ref<hh::Text> NameText;                // held
  hh::Ref<hh::GameObject> MainMenupanel;     // held
  hh::Ref<hh::GameObject> InfoPannel;        // first child: the box that scales in and out
  hh::Ref<hh::GameObject> ChangeNamePannel;  // first child: the box that scales in and out
  hh::Ref<hh::GameObject> SettingPanel;
  // Held; the scene's sound switches (SoundToggle) drive these buttons and looks.
  hh::Ref<hh::Button> EffectsButton;
  hh::Ref<hh::Button> MusicButton;
  hh::Ref<hh::GameObject> EffectButtonEnable;
  hh::Ref<hh::GameObject> EffectButtonDisable;
  hh::Ref<hh::GameObject> MusicButtonEnable;
  hh::Ref<hh::GameObject> MusicButtonDisable;
  hh::Ref<hh::Slider> musicSlider;
  hh::Ref<hh::Slider> SoundSlider;
  std::string PrivacyPolicyLink;
  GameData* Gdata = nullptr;   // held
  hh::Ref<hh::Text> getname;   // shows the player name
  hh::Ref<hh::Text> setname;   // what the player types in the name panel
  hh::Ref<hh::Text> errorTxt;  // held
  std::string userName;

  template <class V>
  void Fields(V& v) {
    v("ScoreText", ScoreText);
    v("Logo", Logo);
    v("PlayButton", PlayButton);
    v("NameText", NameText);
    v("MainMenupanel", MainMenupanel);
    v("InfoPannel", InfoPannel);
    v("ChangeNamePannel", ChangeNamePannel);
    v("SettingPanel", SettingPanel);
    v("EffectsButton", EffectsButton);
    v("MusicButton", MusicButton);
    v("EffectButtonEnable", EffectButtonEnable);
    v("EffectButtonDisable", EffectButtonDisable);
    v("MusicButtonEnable", MusicButtonEnable);
    v("MusicButtonDisable", MusicButtonDisable);
    v("musicSlider", musicSlider);
    v("SoundSlider", SoundSlider);
    v("PrivacyPolicyLink", PrivacyPolicyLink);
    v("Gdata", Gdata);
    v("getname", getname);
    v("setname", setname);
    v("errorTxt", errorTxt);
    v("userName", userName);
  }

  void OnCreate() override;
  void OnStart() override;

  void OnClickPlayButton();
  void RewardedVideoScore();
  void SettingsButtonClick();
  void SettingBackButton();
  void SoundOnOffButtonClick();
  void MusicOnOffButtonClick();
  void InfoButtonClick();
  void InfoPanelBackButton();
  void ChangeNameButtonClick();
  void UpdatePlayerName(std::string playerName);
  void PrivacyPolicyButtonClick();
  void nameBackButton();
  void EffectsEnable();
  void MusicEnable();
  void GetName();
  void yesBtn();

 private:
  void ShowName();
  // Held, never read.
  [[maybe_unused]] bool _onetimeClickSettingButton = true;
  [[maybe_unused]] bool _onetimeClickSocialMedia = true;
  [[maybe_unused]] bool musicStatus = true;
  [[maybe_unused]] bool effectStatus = true;
};
