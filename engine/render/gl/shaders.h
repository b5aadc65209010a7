// The shader set of the GL backend, written in GLSL ES 3.00; the backend prepends the #version
// line of the context (ES 3.00 or 3.30 core) and one variant's defines. Lit variants differ in how
// many lights they evaluate, so a draw pays only for the lamps that reach it (rounded up to the
// next light count), and in which shadows they look up; the unlit ones serve particles, unlit
// meshes and 2D, whose pixels then skip lighting altogether (a software rasteriser runs every
// branch of a shader for every pixel). The surface variants add a normal map, for the textured
// materials that have one. Baked variants may also take a baked lamp's light away where a moving
// thing's shadow falls. Untextured variants serve meshes drawn with plain white, which is most of
// them. The depth pair draws shadow casters.
#pragma once

#include <string>
#include <vector>

namespace hh::gl {

extern const char* const kVertexShader;
extern const char* const kFragmentShader;
extern const char* const kDepthVertexShader;
extern const char* const kDepthFragmentShader;

// Light counts the lit variants come in.
inline constexpr int kLightCounts[] = {0, 1, 2, 3, 4, 6, 8};

struct ShaderKey {
  bool lit = true;
  bool fog = true;      // unlit only: frames without fog (the 2D layer) skip its code
  bool surface = false;  // lit: the material's normal map bends its normals
  bool baked = false;    // lit: ambient, lamps and the sun's facing come from the vertices
  bool shiny = false;    // baked: the baked lamps and sun give highlights (matte materials skip them)
  int lights = 0;       // lit: light slots, one of kLightCounts
  bool sunShadow = false;  // lit: slot 0's shadow, or the baked sun's
  int lampSlot = -1;    // lit: the slot whose lamp has a shadow map, -1 none
  bool movingShadow = false;  // baked: a baked lamp's map of moving things takes its light away
  bool toneMap = false;
  bool textured = true;  // false: the plain white texture, whose texel of 1 is not fetched
  bool operator==(const ShaderKey&) const = default;
};

std::string Defines(const ShaderKey& key);
std::string Describe(const ShaderKey& key);  // for the log
// One key of each kind the backend may ask for, for checking every variant ahead of time.
std::vector<ShaderKey> EveryShaderKind();

}  // namespace hh::gl
