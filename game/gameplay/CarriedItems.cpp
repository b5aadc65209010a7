/*
 * Refreshes the strip of picked-up items on each update from the list in taken_. NoteGrabs adds to
 * that list when the level's item count rises, then OnUpdate fills the chips from the front and
 * hides the rest. Without a level or game manager the update changes nothing.
 */
#include "game/gameplay/CarriedItems.h"

#include "engine/ui/strings.h"

#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/mechanics/PlayerManager.h"

namespace {

hh::Text* LabelOf(hh::GameObject& chip) {
  hh::Transform* child = chip.transform().GetChild(0);
  return child ? child->gameObject().GetComponent<hh::Text>() : nullptr;
}

}  // namespace

void CarriedItems::OnUpdate() {
  GamePlayHandler* level = GamePlayHandler::instance.Get();
  if (!level || !GameManager::instance) return;
  // Runs before the chips are filled, so a new grab shows in the same update.
  NoteGrabs();
  size_t next = 0;
  for (const Taken& t : taken_) {
    if (next >= chips.size()) break;
    if (!t.item || !(t.putAway || t.item->ActiveInHierarchy())) continue;
    const std::string* caption = CaptionOf(*t.item);
    // Skipped before next moves on, so an item with an empty caption leaves no gap.
    if (caption && caption->empty()) continue;
    hh::GameObject* chip = chips[next++].Get();
    if (!chip) continue;
    chip->SetActive(true);
    if (hh::Text* text = LabelOf(*chip)) text->text = caption ? *caption : t.item->Name();
  }
  for (; next < chips.size(); ++next)
    if (chips[next]) chips[next]->SetActive(false);
  const bool counting = GameManager::instance->LevelSelected == counterLevel;
  if (counter) counter->SetActive(counting);
  if (counting && counterText)
    counterText->text = std::string(hh::Strings::Tr(counterLabel)) + " " + std::to_string(level->itemsCount) + "/" +
                        std::to_string(level->GameLevels.empty() ? 0 : level->CurrentLevel().LevelItems.size());
}

// A grab raises the level's count with the player's item still named as the one it took.
void CarriedItems::NoteGrabs() {
  const GamePlayHandler& level = *GamePlayHandler::instance;
  if (level.itemsCount <= counted_) return;
  // Recorded before the player is checked, so one rise is looked at once, even if no item can be
  // read.
  counted_ = level.itemsCount;
  const PlayerManager* player = level.Player ? level.Player->GetComponent<PlayerManager>() : nullptr;
  if (!player || !player->GrabObj) return;
  // Keeps a repeated grab of the same item to a single chip.
  for (const Taken& t : taken_)
    if (t.item == player->GrabObj) return;
  // Already inactive at this moment means put away; still active means held in the hand.
  taken_.push_back({player->GrabObj, !player->GrabObj->ActiveSelf()});
}

const std::string* CarriedItems::CaptionOf(const hh::GameObject& item) const {
  for (const ItemCaption& c : captions)
    if (c.item == item.Name()) return &c.caption;
  return nullptr;
}

std::vector<std::string> CarriedItems::Shown() const {
  std::vector<std::string> out;
  for (const hh::Ref<hh::GameObject>& chip : chips)
    if (chip && chip->ActiveSelf())
      if (const hh::Text* text = LabelOf(*chip.Get())) out.push_back(text->text);
  return out;
}
