// CarriedItems: the small strip of what the player has picked up, one chip per item in the order
// taken, and on the treasure level a count of the treasures found ("TREASURES 1/3"). An item put
// away at the grab stays in the strip; one held in the hand (the flame) stays while it is in play.
// Items whose caption is empty are left out (the camera has its own icon). Depends on engine/core,
// engine/ui (Text), game/core (level index), game/gameplay (level table), game/mechanics (PlayerManager).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

struct ItemCaption {
  std::string item;  // the item's object name
  std::string caption;

  template <class V>
  void Fields(V& v) {
    v("item", item);
    v("caption", caption);
  }
};

class CarriedItems : public hh::Component {
 public:
  std::vector<hh::Ref<hh::GameObject>> chips;  // each with its label as child 0
  std::vector<ItemCaption> captions;           // an item without one shows its name
  hh::Ref<hh::GameObject> counter;
  hh::Ref<hh::Text> counterText;
  int counterLevel = 6;              // the level whose items are counted
  std::string counterLabel = "TREASURES";

  template <class V>
  void Fields(V& v) {
    v("chips", chips);
    v("captions", captions);
    v("counter", counter);
    v("counterText", counterText);
    v("counterLevel", counterLevel);
    v("counterLabel", counterLabel);
  }

  void OnUpdate() override;

  // The captions of the chips on show, in order.
  std::vector<std::string> Shown() const;

 private:
  struct Taken {
    hh::Ref<hh::GameObject> item;
    bool putAway = false;  // hidden at the grab, rather than held in the hand
  };
  void NoteGrabs();
  const std::string* CaptionOf(const hh::GameObject& item) const;

  std::vector<Taken> taken_;
  int counted_ = 0;
};
