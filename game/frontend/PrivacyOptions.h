// PrivacyOptions: the player's say over personalised ads. On the first start the main menu shows a
// small notice at its foot that covers no control and stops nothing; it stays until the player
// answers or dismisses it, and never comes back once answered. The settings panel's "Privacy
// options" button opens the panel where the choice can be changed at any time. The choice is stored
// and handed to both ad networks at once (ComfortSettings); until the player allows them, every
// request is non-personalised. Depends on engine/core, engine/ui, game/comfort, game/frontend.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class PrivacyOptions : public hh::Component {
 public:
  hh::Ref<hh::GameObject> notice;  // the first-start notice
  hh::Ref<hh::GameObject> panel;   // the options panel
  hh::Ref<hh::Text> stateText;     // says which kind of ads the player gets

  template <class V>
  void Fields(V& v) {
    v("notice", notice);
    v("panel", panel);
    v("stateText", stateText);
  }

  void OnStart() override;

  void OpenOptions();
  void CloseOptions();
  void AllowPersonalisedAds();
  void RefusePersonalisedAds();
  void DismissNotice();  // the notice's OK: ads stay non-personalised

 private:
  void Choose(bool personalised);
  void ShowState();
};
