/*
 * Fills the level-complete text from the selected level's template and the item counts, and shows
 * the ending on the last level.
 */
#include "game/gameplay/WinSummary.h"

#include "engine/ui/strings.h"

#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"

namespace {

void Replace(std::string& text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that contained the placeholder
  // would not be expanded again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

void WinSummary::Show() {
  if (!GameManager::instance) return;
  const int index = GameManager::instance->LevelSelected;
  GamePlayHandler* level = GamePlayHandler::instance.Get();
  if (body && index >= 0 && index < static_cast<int>(done.size()) && !done[static_cast<size_t>(index)].empty()) {
    // Without a level handler both counts are 0; with 2 of 5 items taken, "{found}/{of}" becomes
    // "2/5".
    const int of = level && !level->GameLevels.empty() ? static_cast<int>(level->CurrentLevel().LevelItems.size()) : 0;
    body->text = Fill(std::string(hh::Strings::Tr(done[static_cast<size_t>(index)])), level ? level->itemsCount : 0, of);
  }
  if (ending) ending->SetActive(index == lastLevel);
}

std::string WinSummary::Fill(std::string text, int found, int of) {
  Replace(text, "{found}", std::to_string(found));
  Replace(text, "{of}", std::to_string(of));
  return text;
}
