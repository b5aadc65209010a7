// Minimal: grows with level play
// TimerScript: the level countdown. The finish trigger stops it through instance.
// Depends on engine/core only.
#pragma once

#include "engine/core/component.h"

class TimerScript : public hh::Component {
 public:
  static inline hh::Ref<TimerScript> instance;

  bool LevelCompleteOrFailed = false;  // when true, no new tick starts

  template <class V>
  void Fields(V&) {}

  void OnCreate() override;
};
