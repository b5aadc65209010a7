// Light: directional (sun, moon), point (lamp) or spot (a flashlight) light from its object's
// transform, shining along local +Z. Up to kMaxLights lights of active objects light a frame, the
// brightest first. Ambient light and fog are scene-wide: see RenderEnvironment.
#pragma once

#include "engine/core/component.h"
#include "engine/render/device.h"

namespace hh {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("color", color);
    v("intensity", intensity);
    v("range", range);
    v("spotAngle", spotAngle);
    v("spotSoftness", spotSoftness);
    v("shadows", shadows);
    v("bake", bake);
    v("movingShadows", movingShadows);
  }

  LightType type = LightType::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;       // world units, point and spot
  float spotAngle = 40;   // degrees, the full cone
  float spotSoftness = 0.25f;  // fraction of the cone that fades out
  // Things between the light and a surface leave it dark: the first directional light with shadows
  // has a map fitted to the view, the lamp with shadows nearest the main camera one of its own,
  // and a baked lamp's shadows from static geometry are baked with its light.
  bool shadows = false;
  // A light that never moves: its light on static geometry is worked out once (light_bake.h), so
  // those surfaces do not evaluate it per pixel; for a directional one (one sun) that is how
  // squarely it falls, its colour and shadow map still applying per pixel. Moving things are lit
  // by it as usual.
  bool bake = false;
  // A baked lamp with shadows whose light things that move (people, doors, a car) also keep off
  // the baked surfaces behind them: on high graphics, a small map of just those things when one is
  // within its reach, darkening what the bake lit (the lamp that matters for play).
  bool movingShadows = false;

  LightData Data() const;
};

// Scene-wide lighting: ambient colour, fog, tone mapping and ambient occlusion. The first active
// one in the scenes counts.
class RenderEnvironment : public Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("ambient", ambient);
    v("fog", fog);
    v("fogColor", fogColor);
    v("fogStart", fogStart);
    v("fogEnd", fogEnd);
    v("fogDensity", fogDensity);
    v("toneMapping", toneMapping);
    v("exposure", exposure);
    v("ambientOcclusion", ambientOcclusion);
  }

  Color ambient{0.2f, 0.2f, 0.25f, 1};
  FogMode fog = FogMode::Off;
  Color fogColor{0.05f, 0.06f, 0.1f, 1};
  float fogStart = 10;       // linear fog, world units
  float fogEnd = 60;
  float fogDensity = 0.04f;  // exponential fog, per world unit
  // Lit colours times exposure, rolled off towards white instead of clipping (the 2D layer is left
  // as it is).
  bool toneMapping = false;
  float exposure = 1;
  // How dark static geometry gets in its corners and under things, 0..1 (baked, light_bake.h).
  float ambientOcclusion = 0;
};

}  // namespace hh
