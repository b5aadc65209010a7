// NightAmbience: the night's bed under everything. Out in the yard the wind and the crickets; inside
// the house (the box houseMin..houseMax) the muffled bed of its rooms, the yard's faint behind it;
// the two cross-fade as the listener (the main camera) goes in or out. Now and then a dog barks far
// off, from a side of its own. Depends on engine/audio and game/audio.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "game/audio/SoundCue.h"
#include "game/audio/TakePicker.h"

class NightAmbience : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("yard", yard);
    v("house", house);
    v("dog", dog);
    v("houseMin", houseMin);
    v("houseMax", houseMax);
    v("crossfadeSeconds", crossfadeSeconds);
    v("dogEveryMin", dogEveryMin);
    v("dogEveryMax", dogEveryMax);
  }

  hh::Ref<SoundCue> yard, house, dog;  // two loops and a one-off placed round the listener
  hh::Vec3 houseMin{0, 0, 0}, houseMax{0, 0, 0};  // world box of the house's rooms
  float crossfadeSeconds = 1.5f;
  float dogEveryMin = 20.0f;  // game seconds between barks, at least
  float dogEveryMax = 45.0f;

  bool Inside() const { return inside_; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Bark();

  bool inside_ = false;
  TakePicker dice_{0x9e3779b9u};
  float untilDog_ = 0;  // game seconds
};
