// ColorTween: makes its object's material colour pulse for ever between the material's own colour
// and endColor, tweenTime seconds each way, on an instance of the material so only this object
// changes. Depends on engine/core, render, tween.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"

class ColorTween : public hh::Component {
 public:
  hh::Color endColor{1, 1, 1, 1};
  float tweenTime = 1.0f;  // seconds of one pulse leg

  template <class V>
  void Fields(V& v) {
    v("endColor", endColor);
    v("tweenTime", tweenTime);
  }

  void OnStart() override;

 private:
  hh::Ref<hh::MeshRenderer> mesh;
};
