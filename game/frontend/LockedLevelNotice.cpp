/*
 * Shows the line on a tap and hides it when a real-time countdown ends; another tap replaces the
 * text and restarts the full time.
 */
#include "game/frontend/LockedLevelNotice.h"

#include "engine/ui/strings.h"

#include "engine/core/time.h"

void LockedLevelNotice::OnStart() {
  if (line) line->SetActive(false);
}

void LockedLevelNotice::OnUpdate() {
  if (left_ <= 0) return;
  left_ -= time().RealDelta();
  if (left_ <= 0 && line) line->SetActive(false);
}

void LockedLevelNotice::Tell(int levelIndex) {
  if (levelIndex < 1) return;  // the first level is never locked
  if (text) text->text = Message(levelIndex);
  if (line) line->SetActive(true);
  left_ = seconds;
}

std::string LockedLevelNotice::Message(int levelIndex) {
  // Index 3 gives "Level 4 opens when you win level 3."
  return hh::Strings::Format("Level {0} opens when you win level {1}.",
                             {std::to_string(levelIndex + 1), std::to_string(levelIndex)});
}
