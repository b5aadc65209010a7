#include "game/mechanics/ColorTween.h"

#include "engine/render/material.h"
#include "engine/tween/tween.h"

#include <memory>

namespace {

// A material's main colour, moved from the colour it has when the tween begins.
class MaterialColorTarget : public hh::TweenTarget {
 public:
  MaterialColorTarget(hh::Material& material, hh::Color to) : material_(material), to_(to) {}
  void Start() override { from_ = material_.color; }
  void Apply(float t) override {
    material_.color = {from_.r + (to_.r - from_.r) * t, from_.g + (to_.g - from_.g) * t,
                       from_.b + (to_.b - from_.b) * t, from_.a + (to_.a - from_.a) * t};
  }

 private:
  hh::Material& material_;
  hh::Color from_;
  hh::Color to_;
};

}  // namespace

void ColorTween::OnStart() {
  mesh = gameObject().GetComponent<hh::MeshRenderer>();
  if (!mesh) return;
  // The renderer's own instance: the pulse changes this object only.
  hh::Material& material = mesh->MaterialInstance();
  hh::Tween::To(&gameObject(), std::make_unique<MaterialColorTarget>(material, endColor), tweenTime).SetYoyo();
}
