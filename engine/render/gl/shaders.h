// The shader set of the GL backend, written in GLSL ES 3.00; the backend prepends the #version
// line of the context (ES 3.00 or 3.30 core) and one variant's defines. Lit variants differ in how
// many lights they evaluate, so a draw pays only for the lamps that reach it (rounded up to the
// next variant); the unlit one serves particles, unlit meshes and 2D, whose pixels then skip
// lighting altogether (a software rasteriser runs every branch of a shader for every pixel). The
// surface variants add a normal map, for the textured materials that have one.
#pragma once

#include <iterator>

namespace hh::gl {

extern const char* const kVertexShader;
extern const char* const kFragmentShader;

struct ShaderVariant {
  const char* name;
  const char* defines;
  int lights;  // light slots of a lit variant
};
// Frames without fog (the 2D layer, menus) draw with the unlit variant that has no fog code.
inline constexpr ShaderVariant kUnlitVariant{"unlit", "#define LIT 0\n#define FOG 1\n", 0};
inline constexpr ShaderVariant kUnlitNoFogVariant{"unlit without fog", "#define LIT 0\n#define FOG 0\n", 0};
inline constexpr ShaderVariant kLitVariants[] = {
    {"lit, no lights", "#define LIT 1\n#define FOG 1\n#define LIGHTS 0\n", 0},
    {"lit, 1 light", "#define LIT 1\n#define FOG 1\n#define LIGHTS 1\n", 1},
    {"lit, 2 lights", "#define LIT 1\n#define FOG 1\n#define LIGHTS 2\n", 2},
    {"lit, 3 lights", "#define LIT 1\n#define FOG 1\n#define LIGHTS 3\n", 3},
    {"lit, 4 lights", "#define LIT 1\n#define FOG 1\n#define LIGHTS 4\n", 4},
    {"lit, 6 lights", "#define LIT 1\n#define FOG 1\n#define LIGHTS 6\n", 6},
    {"lit, 8 lights", "#define LIT 1\n#define FOG 1\n#define LIGHTS 8\n", 8},
};
#define HH_SURFACE "#define LIT 1\n#define FOG 1\n#define SURFACE 1\n"
inline constexpr ShaderVariant kLitSurfaceVariants[] = {
    {"surface, no lights", HH_SURFACE "#define LIGHTS 0\n", 0},
    {"surface, 1 light", HH_SURFACE "#define LIGHTS 1\n", 1},
    {"surface, 2 lights", HH_SURFACE "#define LIGHTS 2\n", 2},
    {"surface, 3 lights", HH_SURFACE "#define LIGHTS 3\n", 3},
    {"surface, 4 lights", HH_SURFACE "#define LIGHTS 4\n", 4},
    {"surface, 6 lights", HH_SURFACE "#define LIGHTS 6\n", 6},
    {"surface, 8 lights", HH_SURFACE "#define LIGHTS 8\n", 8},
};
#undef HH_SURFACE
static_assert(std::size(kLitSurfaceVariants) == std::size(kLitVariants));

}  // namespace hh::gl
