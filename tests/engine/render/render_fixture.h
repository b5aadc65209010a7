// Offscreen rendering for the render tests: a fresh runtime and a real GL frame of a given size.
// A machine whose offscreen driver cannot make a context fails here, loudly. With HH_REQUIRE_GLES=1
// in the environment only an OpenGL ES 3.0 context will do (no desktop GL fallback).
#pragma once

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_service.h"

#include "tests/support/process_scratch.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace hh::testing {

// Each test gets its own renderer start: SetUp starts it, TearDown stops it and renews the engine.
// A derived fixture that overrides SetUp has to call this one before it draws.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override {
    std::string error;
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so Stop is
    // also called after a start that failed.
    ASSERT_TRUE(hh::testing::CurrentEngine().render().Start(
        {.mode = Mode(), .width = kWidth, .height = kHeight, .requireES = RequireES()}, &error))
        << "offscreen rendering is unavailable: " << error;
  }
  void TearDown() override {
    hh::testing::CurrentEngine().render().Stop();
    hh::testing::RenewEngine();
  }
  // Asked for in SetUp, not in a constructor, so a derived fixture's override takes effect.
  virtual RenderMode Mode() const { return RenderMode::Offscreen; }
  // Unset, empty and "0" mean no; other text means yes, even "false".
  static bool RequireES() {
    const char* value = std::getenv("HH_REQUIRE_GLES");
    return value && *value && std::string(value) != "0";
  }

  static Camera* AddCamera(Vec3 position, Color clear = {0, 0, 0, 1}) {
    GameObject* o = hh::testing::World().CreateObject("Camera");
    o->transform().localPosition = position;
    auto* c = o->AddComponent<Camera>();
    c->clearColor = clear;
    return c;
  }
  static MeshRenderer* AddMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 position,
                               bool isStatic = false) {
    GameObject* o = hh::testing::World().CreateObject("Mesh");
    o->transform().localPosition = position;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = std::move(material);
    r->isStatic = isStatic;
    return r;
  }
  static Light* AddSun(Vec3 eulerDegrees, Color color = {1, 1, 1, 1}, float intensity = 1) {
    GameObject* o = hh::testing::World().CreateObject("Sun");
    o->transform().SetLocalEulerAngles(eulerDegrees);
    auto* l = o->AddComponent<Light>();
    l->color = color;
    l->intensity = intensity;
    return l;
  }
  // One frame, then the screen as it was drawn.
  static Image DrawAndCapture() {
    const std::string path = TempPath("frame.png");
    bool ok = false;
    // The request has to come before the step that draws the frame. The callback writes to a local
    // by reference, so it must run before this method returns; if it has not run by the end of the
    // step, ok stays false and the check fails. Each call also advances the world by one step, so
    // a test that captures twice has stepped twice.
    hh::testing::CurrentEngine().render().CaptureNextFrame(path, [&ok](bool done, const std::string&) { ok = done; });
    hh::testing::World().Step();
    EXPECT_TRUE(ok);
    auto image = ReadPngFile(path);
    EXPECT_TRUE(image.has_value());
    // An ASSERT cannot be used in a function that returns a value, so a failed read is recorded
    // and the caller goes on with an empty image.
    return image ? *image : Image();
  }
  static std::string TempPath(const std::string& name) {
    return (hh::testing::ProcessScratchDir("hh-render-test") / name).string();
  }
};

// Channel values of a pixel within a tolerance.
inline ::testing::AssertionResult PixelNear(const Image& img, int x, int y, Color want, int tolerance = 8) {
  const uint8_t* p = img.At(x, y);
  // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 127.5, then 128.
  const int w[4] = {static_cast<int>(want.r * 255 + 0.5f), static_cast<int>(want.g * 255 + 0.5f),
                    static_cast<int>(want.b * 255 + 0.5f), static_cast<int>(want.a * 255 + 0.5f)};
  // Alpha is compared too, so the wanted colour needs the right alpha. At the default tolerance a
  // difference of 8 passes and 9 fails; one channel out is enough to fail.
  for (int i = 0; i < 4; ++i)
    if (std::abs(p[i] - w[i]) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << int(p[0]) << "," << int(p[1])
                                           << "," << int(p[2]) << "," << int(p[3]) << " not " << w[0] << "," << w[1]
                                           << "," << w[2] << "," << w[3];
  return ::testing::AssertionSuccess();
}

}  // namespace hh::testing
