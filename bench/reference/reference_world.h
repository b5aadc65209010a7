// The reference scene that the frame-cost benchmarks build in code: a 60 m floor with 300 static
// boxes, 5 falling boxes, a patrolling agent on a baked navigation mesh, the player's capsule
// walking a circle on the character controller, 20 trigger spheres counting entries and 6 clock
// labels rewritten every frame. The drawn variant adds meshes, a camera, a sun, a lamp and fog.
// Depends on engine/core, physics, nav, ui and render.
#pragma once

#include <string>

namespace hh {
class Runtime;
}

namespace hh::bench {

inline constexpr int kReferenceFrames = 3000;
inline constexpr double kReferenceFrameSeconds = 1.0 / 60.0;  // virtual time per frame
inline constexpr float kReferenceFixedSeconds = 1.0f / 50.0f;  // physics step

// Builds the scene into a fresh runtime. With `drawn`, objects carry renderers and the
// scene gets its camera and lights (start the render service first). `scale` grows the plot along
// each side with the crates as dense: 1,200 crates on 120 m at 2, 2,700 on 180 m at 3. False with
// *error set when the navigation mesh cannot be baked.
bool BuildReferenceScene(hh::Runtime& rt, bool drawn, std::string* error, int scale = 1);

// Trigger entries counted since the scene was built.
int ReferenceTriggerEntries();

}  // namespace hh::bench
