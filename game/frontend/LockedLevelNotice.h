// LockedLevelNotice: a tap on a locked level says which level opens it (levels open in order, each
// by winning the one before), on a line of the level-selection screen for `seconds` of real time.
// Depends on engine/core, engine/ui (Text).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class LockedLevelNotice : public hh::Component {
 public:
  hh::Ref<hh::GameObject> line;  // shown with the message
  hh::Ref<hh::Text> text;
  float seconds = 3;  // real time

  template <class V>
  void Fields(V& v) {
    v("line", line);
    v("text", text);
    v("seconds", seconds);
  }

  void OnStart() override;
  void OnUpdate() override;

  // Bound to each locked level's tap with its zero-based index.
  void Tell(int levelIndex);

  static std::string Message(int levelIndex);

 private:
  float left_ = 0;  // real seconds
};
