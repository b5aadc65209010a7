// QuitConfirmation: opens and closes the main menu's quit confirmation. The quit button opens it,
// its "no" button closes it, and the phone's back key (Escape on a desktop) opens it, or closes it
// when it is already open. Its "yes" button is bound to MainMenuHandler::yesBtn.
// Depends on engine/core, engine/input, game/audio (the click).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class QuitConfirmation : public hh::Component {
 public:
  hh::Ref<hh::GameObject> QuitPannel;

  template <class V>
  void Fields(V& v) {
    v("QuitPannel", QuitPannel);
  }

  void OnUpdate() override;

  void Open();
  void Close();
  bool IsOpen() const { return QuitPannel && QuitPannel->ActiveSelf(); }
};
