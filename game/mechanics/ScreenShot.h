// ScreenShot: captures one frame of the camera on its object into a temporary render texture and
// writes it as "CameraScreenShot.png" in the per-user data directory. Depends on engine/core,
// render, platform.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"

#include <cstdint>

class ScreenShot : public hh::Component {
 public:
  static inline hh::Ref<ScreenShot> instance;

  template <class V>
  void Fields(V&) {}

  void OnCreate() override;
  void OnAfterRender() override;
  // Arms a capture of the next frame the camera draws, width x height pixels.
  void TakeScreenshot(int32_t width, int32_t height);

 private:
  hh::Ref<hh::Camera> mycame;
  bool takeScreenshotOnNextFrame = false;
};
