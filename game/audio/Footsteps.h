// Footsteps: the steps of whoever walks with this component (the player, the keeper): a step each
// strideLength metres walked over the ground, a take of the surface underfoot (FootstepSurface), on
// an audio source of its own. The keeper's are placed where it walks (spatial blend 1), so they fall
// off with distance and come from its side; the player's are heard as they are. Being placed
// elsewhere (a level's start) is no step. Depends on engine/audio and game/audio.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "game/audio/FootstepSurface.h"
#include "game/audio/TakePicker.h"

#include <vector>

class Footsteps : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("grass", grass);
    v("gravel", gravel);
    v("wood", wood);
    v("tiles", tiles);
    v("strideLength", strideLength);
    v("volume", volume);
    v("spatialBlend", spatialBlend);
  }

  std::vector<hh::AudioClipPtr> grass, gravel, wood, tiles;  // the takes of each surface
  float strideLength = 1.0f;  // metres between two steps
  float volume = 1.0f;        // 0..1, before the sound manager's effects level
  float spatialBlend = 0.0f;  // 1 for someone the player hears from a distance

  int StepsTaken() const { return steps_; }
  Surface LastSurface() const { return lastSurface_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Step();

  hh::Ref<hh::AudioSource> source_;
  TakePicker takes_;
  hh::Vec3 last_{0, 0, 0};
  float walked_ = 0;  // metres since the last step
  int steps_ = 0;
  Surface lastSurface_ = Surface::grass;
};
