// ObjectiveReminder: once the objective panel has closed, the level's task stays on screen as one
// short line: the level's entry of `reminders`, or its whole objective where it has none. It makes
// way while a line of `yieldTo` holds its place (the keeper's "heard you").
// Depends on engine/core, engine/ui (Text), game/core (level index), game/gameplay (level table).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class ObjectiveReminder : public hh::Component {
 public:
  hh::Ref<hh::GameObject> objectivePanel;
  hh::Ref<hh::GameObject> line;  // shown while the panel is closed
  hh::Ref<hh::Text> text;
  std::vector<std::string> reminders;  // by level index
  std::vector<hh::Ref<hh::GameObject>> yieldTo;

  template <class V>
  void Fields(V& v) {
    v("objectivePanel", objectivePanel);
    v("line", line);
    v("text", text);
    v("reminders", reminders);
    v("yieldTo", yieldTo);
  }

  void OnUpdate() override;

  // The line for this level index.
  std::string Reminder(int levelIndex) const;
};
