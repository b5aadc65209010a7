// ObjectiveHandler: types the level's objective into a label of the objective panel one character at
// a time (a pause of letterPause game seconds after each), and lets the first touch anywhere on the
// screen skip to the whole text, once per visit. Each letter typed ticks the catalogue's typewriter
// sound. Published through Instance.
// Depends on engine/core, engine/ui (Text), engine/input (primary pointer), game/gameplay (level table).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class ObjectiveHandler : public hh::Component {
 public:
  static inline hh::Ref<ObjectiveHandler> Instance;

  hh::Ref<hh::Text> ObjDesText;      // the whole objective at once; the objective panel writes it
  hh::Ref<hh::Text> _text;           // the typed objective
  float letterPause = 0;             // seconds of game time after each character
  hh::Ref<hh::GameObject> OkButton;  // held; the OK button is bound to the panels
  bool check = false;                // the skip has been spent

  template <class V>
  void Fields(V& v) {
    v("ObjDesText", ObjDesText);
    v("_text", _text);
    v("letterPause", letterPause);
    v("OkButton", OkButton);
  }

  void OnCreate() override;
  void OnUpdate() override;
  void WriteText(std::string msg);

 private:
  hh::Sequence TypeText();

  std::string message;
};
