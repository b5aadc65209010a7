/*
 * Decides on each update whether the reminder line is visible, and refreshes its text only when it
 * is.
 */
#include "game/gameplay/ObjectiveReminder.h"

#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"

void ObjectiveReminder::OnUpdate() {
  if (!line || !GameManager::instance) return;
  bool show = !objectivePanel || !objectivePanel->ActiveSelf();
  for (const hh::Ref<hh::GameObject>& other : yieldTo)
    if (other && other->ActiveSelf()) show = false;
  if (show && text) text->text = Reminder(GameManager::instance->LevelSelected);
  line->SetActive(show);
}

std::string ObjectiveReminder::Reminder(int levelIndex) const {
  const auto at = static_cast<size_t>(levelIndex);
  // An empty entry counts as none: with reminders {"", "Hide"}, index 0 falls through to the
  // level's Objective and index 1 gives "Hide".
  if (levelIndex >= 0 && at < reminders.size() && !reminders[at].empty()) return reminders[at];
  const GamePlayHandler* level = GamePlayHandler::instance.Get();
  if (!level || levelIndex < 0 || levelIndex >= static_cast<int>(level->GameLevels.size())) return "";
  return level->GameLevels[static_cast<size_t>(levelIndex)].Objective;
}
