// FinalChck: the level's finish volume. On the player's arrival it ends the level, ends it after a
// cinematic, or moves into a finishing stage (end camera and finishing panel), by level index and
// the level's progress flags. Depends on engine/core, physics, game/core, game/gameplay.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <cstddef>
#include <vector>

class FinalChck : public hh::Component {
 public:
  hh::Ref<hh::GameObject> lvl3Partical;
  hh::Ref<hh::GameObject> GasCaanActive;
  hh::Ref<hh::GameObject> WrenchActive;
  hh::Ref<hh::GameObject> AirPumpActive;
  std::vector<hh::Ref<hh::GameObject>> EndCam;  // one per finishing level: indices 2, 3, 4
  hh::Ref<hh::GameObject> LvlFineshPanel;
  hh::Ref<hh::GameObject> FillButton;
  hh::Ref<hh::GameObject> HoldText;
  hh::Ref<hh::GameObject> lvl9Cam;
  hh::Ref<hh::GameObject> lvl9TimeLine;

  template <class V>
  void Fields(V& v) {
    v("lvl3Partical", lvl3Partical);
    v("GasCaanActive", GasCaanActive);
    v("WrenchActive", WrenchActive);
    v("AirPumpActive", AirPumpActive);
    v("EndCam", EndCam);
    v("LvlFineshPanel", LvlFineshPanel);
    v("FillButton", FillButton);
    v("HoldText", HoldText);
    v("lvl9Cam", lvl9Cam);
    v("lvl9TimeLine", lvl9TimeLine);
  }

  void OnStart() override;
  void OnTriggerEnter(hh::Collider& other) override;

 private:
  // The finishing stage of levels 2 to 4: panel up, controls and countdown stopped, the level's
  // finishing object and end camera shown.
  void StartFinishingStage(hh::GameObject& finishedObject, size_t endCam);
  void EndCamPositionSet();
  hh::Sequence Wait();
};
