/*
 * Checks the endless colour pulse that ColorTween starts on its object's renderer: one second to
 * endColor, one second back, drawn on a material of the renderer's own.
 */
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/mechanics/ColorTween.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

class ColorTweenTest : public ::testing::Test {
 protected:
  hh::Runtime& rt = hh::testing::World();
};

TEST_F(ColorTweenTest, PulsesItsOwnMaterialToEndColorAndBackEverySecond) {
  hh::GameObject* o = rt.CreateObject("Lamp");
  auto* renderer = o->AddComponent<hh::MeshRenderer>();
  renderer->sharedMaterial = hh::Material::Make({0, 0, 0, 1});
  o->AddComponent<ColorTween>()->endColor = {1, 0.5f, 0, 1};
  rt.Step();
  rt.RunFor(1.0);
  // Held by reference, so the later checks read the live colour and not a copy.
  const hh::Material& own = *renderer->DrawnMaterial();
  EXPECT_NEAR(own.color.r, 1.0f, 0.03f);
  EXPECT_NEAR(own.color.g, 0.5f, 0.03f);
  rt.RunFor(1.0);
  EXPECT_NEAR(own.color.r, 0.0f, 0.03f);
  rt.RunFor(1.0);
  EXPECT_NEAR(own.color.r, 1.0f, 0.03f);
  // The shared material must stay black, because other renderers may draw with the same one.
  EXPECT_EQ(renderer->sharedMaterial->color, (hh::Color{0, 0, 0, 1}));
}

TEST_F(ColorTweenTest, AnObjectWithoutARendererGetsNoPulse) {
  rt.CreateObject("Bare")->AddComponent<ColorTween>();
  rt.Step();
  // The count covers the whole tween system, so a tween started by anything else in the world
  // would fail this too.
  EXPECT_EQ(hh::testing::World().tweens().ActiveCount(), 0);
}

}  // namespace
