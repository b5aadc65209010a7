// WinSummary: the level-complete panel says what the player did on this level (its entry of `done`,
// where "{found}" and "{of}" stand for the items taken and the level's items), and after the last
// level the ending closes the story over it. Depends on engine/core, engine/ui (Text), game/core
// (level index), game/gameplay (level table).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class WinSummary : public hh::Component {
 public:
  hh::Ref<hh::Text> body;
  std::vector<std::string> done;  // by level index
  hh::Ref<hh::GameObject> ending;
  int lastLevel = 7;

  template <class V>
  void Fields(V& v) {
    v("body", body);
    v("done", done);
    v("ending", ending);
    v("lastLevel", lastLevel);
  }

  // Bound to the panel's opening.
  void Show();

  // `text` with its "{found}" and "{of}" filled in.
  static std::string Fill(std::string text, int found, int of);
};
