// Timeline: a cinematic that plays from its start each time its object is activated and runs for
// its duration in game seconds. Depends on engine/core and engine/scene (registration).
#pragma once

#include "engine/core/component.h"

namespace hh {

class Timeline : public Component {
 public:
  float duration = 1.0f;  // game seconds

  template <class V>
  void Fields(V& v) {
    v("duration", duration);
  }

  void OnEnable() override;
  void OnUpdate() override;
  bool IsPlaying() const { return playing_; }
  float Elapsed() const { return elapsed_; }

 private:
  float elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace hh
