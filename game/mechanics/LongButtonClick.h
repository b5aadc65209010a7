// LongButtonClick: an on-screen control that must be held for requiredHoldTime. The fill image
// shows the progress; a completed hold shrinks the control away and starts the level's closing
// sequence, which ends the level. The pointer handler of the control calls OnPointerDown/OnPointerUp.
// With the player's "tap instead of hold" setting a tap starts the fill, which then runs on by itself;
// the fill's end or a second tap completes it.
// Depends on engine/core, ui, tween, scene (event list), game/gameplay, game/mechanics/EnemyScript.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/scene/event_list.h"
#include "engine/ui/ui_image.h"

class LongButtonClick : public hh::Component {
 public:
  hh::Ref<hh::GameObject> Bonet;
  float requiredHoldTime = 0;  // seconds of game time; must be above 0
  hh::EventList onLongClick;
  hh::EventList onHoldDone;  // once, when the hold completes: what explained it leaves the screen
  hh::Ref<hh::GameObject> Lvl5Cam;
  hh::Ref<hh::GameObject> EnemySpecialPos;
  static inline bool TapInsteadOfHold = false;  // the player's accessibility setting

  template <class V>
  void Fields(V& v) {
    v("Bonet", Bonet);
    v("requiredHoldTime", requiredHoldTime);
    v("onLongClick", onLongClick);
    v("onHoldDone", onHoldDone);
    v("fillImage", fillImage);
    v("Lvl5Cam", Lvl5Cam);
    v("EnemySpecialPos", EnemySpecialPos);
  }

  void OnPointerDown();
  void OnPointerUp();
  void OnUpdate() override;

 private:
  void Reset();
  void Complete();
  hh::Sequence Wait();
  hh::Sequence SpecialInLvl5();

  bool pointerDown = false;
  float pointerDownTimer = 0;  // seconds of game time held so far
  hh::Ref<hh::UiImage> fillImage;
  // A hold that stays down past the threshold must end the level once, not once per frame.
  bool holdCompleted_ = false;
};
