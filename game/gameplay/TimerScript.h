// TimerScript: the level countdown in whole seconds, shown as "mm:ss" on two labels. It starts when
// the level set-up activates its object; the first expiry opens the rewarded-video offer, the second
// loses the level. The finish trigger stops it through instance (LevelCompleteOrFailed). Below ten
// seconds the labels turn red and pulse once a tick; the reward's time puts them back in their own
// colours. Once stopped, the display leaves the screen to
// the end camera or the closing cinematic, and to the catch close-up. Depends on engine/core, engine/ui (Text, Image),
// engine/tween, game/gameplay (level table, panels) and game/mechanics (the keeper's catch).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class TimerScript : public hh::Component {
 public:
  static inline hh::Ref<TimerScript> instance;

  float timeLeft = 0;  // seconds
  hh::Ref<hh::Text> text;
  hh::Ref<hh::Text> text1;
  bool clock = false;                  // a one-second tick is under way
  bool LevelCompleteOrFailed = false;  // when true, no new tick starts

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("text1", text1);
  }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void UpdateTimer();

  // "mm:ss" of whole minutes and seconds, each at least two digits: 125 -> "02:05", 6000 -> "100:00".
  static std::string Format(float seconds);
  int32_t Check() const { return check; }

 private:
  hh::Sequence Wait();
  bool CatchShown() const;
  // The level is ending another way: the keeper has caught the player, or an end has been shown.
  bool EndUnderWay() const;
  void HideDisplay();

  float mins = 0;     // held; the display uses temporaries
  float secs = 0;     // held; the display uses temporaries
  int32_t check = 0;  // 1 once the time has run out
  bool hidden = false;
  std::array<hh::Color, 2> calmColors_{};  // text's and text1's colours as the scene gives them
};
