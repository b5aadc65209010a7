// Animation: a legacy animation component with one default clip, played on request for its length
// in game seconds. Depends on engine/core and engine/scene (registration).
#pragma once

#include "engine/core/component.h"

#include <string>

namespace hh {

class Animation : public Component {
 public:
  std::string clip;     // the default clip's name
  float length = 1.0f;  // game seconds

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("length", length);
  }

  void Play();  // the default clip, from its start
  bool IsPlaying() const { return playing_; }
  int PlayCount() const { return plays_; }
  void OnUpdate() override;

 private:
  float elapsed_ = 0;
  bool playing_ = false;
  int plays_ = 0;
};

}  // namespace hh
