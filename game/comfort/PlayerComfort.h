// PlayerComfort: puts the player's settings (ComfortSettings::Current()) into every scene that
// starts, so scene files keep their designed values: look sensitivity and inverted look on the
// first-person player, the size of every on-screen control of play (the move stick, the buttons,
// the hold control) and their opacity, fewer lights and particles and a lower render scale at low
// graphics quality; the UI's text scale for the larger text size (labels grow without leaving their
// boxes); and a short vibration when the enemy catches the player (its state listener). Attach joins
// the current runtime (again after each Reset). Depends on engine/core, engine/input, engine/render, engine/ui and game/mechanics.
#pragma once

namespace hh {
class Runtime;
class Scene;
}

class PlayerComfort {
 public:
  static constexpr int kLowQualityLamps = 2;         // point and spot lights kept at low quality
  static constexpr float kLowQualityParticles = 0.5f;  // share of particles kept at low quality
  // Share of the screen's width and height the 3D scene is drawn at, low quality (0.36 of the pixels).
  static constexpr float kLowQualityRenderScale = 0.6f;
  // In canvas reference units (the height is 1080, 360 dp): the controls' distance from the screen's
  // edges, clear of rounded corners and camera cut-outs, which the scene's layout keeps too; and the
  // smallest a control's short side gets at the small size, 48 dp.
  static constexpr float kSafeMargin = 80;
  static constexpr float kMinControl = 144;

  static void Attach(hh::Runtime& runtime);
  // What Attach does to each starting scene, on the runtime's objects.
  static void ApplyToScene(hh::Runtime& runtime);
};
