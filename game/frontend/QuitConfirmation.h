// QuitConfirmation: opens and closes the main menu's quit confirmation. The quit button opens it
// and its "no" button closes it; the back key presses one or the other through the menu's BackKey.
// Its "yes" button is bound to MainMenuHandler::yesBtn. Depends on engine/core, game/audio (the click).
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

  void Open();
  void Close();
  bool IsOpen() const { return QuitPannel && QuitPannel->ActiveSelf(); }
};
