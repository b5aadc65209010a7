// Camera: a perspective view from its object's transform (looking along local +Z). The camera of
// an active object renders, in order of `depth`, into the screen or its target render texture;
// after it has drawn, the after-render steps of its object's components run.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/render/texture.h"

#include <memory>
#include <vector>

namespace hh {

enum class CameraClear { Color, DepthOnly, Nothing };

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Camera : public Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("clearColor", clearColor);
    v("clear", clear);
    v("depth", depth);
  }

  float fieldOfView = 60;  // degrees, vertical
  float nearClip = 0.1f;   // world units
  float farClip = 300;
  Color clearColor{0.03f, 0.04f, 0.08f, 1};
  CameraClear clear = CameraClear::Color;
  int depth = 0;                                 // lower draws first
  uint32_t cullingMask = Layers::kAll;           // layers this camera draws
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

  // The active camera tagged "MainCamera", else the first active camera; null if none.
  static Camera* Main(const Runtime& runtime);
  // Active and enabled cameras in drawing order.
  static std::vector<Camera*> Active(const Runtime& runtime);

  Mat4 View() const;
  Mat4 Projection(float aspect) const;
  // Aspect of the target: its texture, or the screen.
  float Aspect() const;
  // A ray from the camera through a point given as fractions of the view (0,0 top-left).
  Ray ViewportRay(Vec2 fraction) const;
};

}  // namespace hh
