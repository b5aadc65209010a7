// KeyframePath: moves an object through keyed poses (local position and Euler rotation) each time
// this component's object is activated, on game time: the intro flights of the cut-scene cameras,
// the drive-away of the car, the gate swinging open. Positions follow a smooth curve through the
// keys; rotations turn between keys with an ease in and out. The pose holds at the last key.
// Depends on engine/core and engine/math.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

#include <vector>

struct PathKey {
  float time = 0;  // game seconds from activation
  hh::Vec3 position{0, 0, 0};  // local
  hh::Vec3 rotation{0, 0, 0};  // local Euler degrees

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("position", position);
    v("rotation", rotation);
  }
};

class KeyframePath : public hh::Component {
 public:
  hh::Ref<hh::GameObject> target;  // empty: this component's object
  std::vector<PathKey> keys;       // in time order

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("keys", keys);
  }

  void OnEnable() override;
  void OnUpdate() override;

  float Elapsed() const { return elapsed; }
  float Length() const { return keys.empty() ? 0 : keys.back().time; }
  // The pose at t seconds: local position and rotation.
  hh::Vec3 PositionAt(float t) const;
  hh::Quat RotationAt(float t) const;

 private:
  void Apply();
  // The segment holding t and the fraction of it passed; -1 before the first key.
  int Segment(float t, float& fraction) const;

  float elapsed = 0;
};
