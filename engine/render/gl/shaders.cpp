/*
 * Keeps the GLSL text of one general shader pair and one depth-only pair, and builds the
 * preprocessor lines that cut the general pair down to a variant. A ShaderKey drives it: Defines
 * turns the key into macros, Describe into words, and EveryShaderKind lists the combinations to
 * try. Both stages of a program need the same macros, because the outs of the vertex shader and
 * the ins of the fragment shader stand behind matching tests. A new key field that changes shader
 * code therefore has to reach the GLSL, Defines and EveryShaderKind together. The functions share
 * no mutable state and can be called in any order.
 */
#include "engine/render/gl/shaders.h"

namespace hh::gl {

// PictureFrame puts t, b and n in rows, so frame * v holds the products of v with each: on a
// floor, n = (0, 1, 0), a way straight up becomes (0, 0, 1), the same as an unbent normal map
// texel. uFlipV has to turn both the coordinate and b, or bumps would be lit from the wrong side
// along the picture's height. The 1e-8 under the root keeps a lamp way of zero at zero instead of
// dividing by zero. Lamp shadow coordinates leave with their w, since the quotient would not
// interpolate linearly; the fragment shader divides per pixel.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aLight;
layout(location = 5) in vec4 aLightWay;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform bool uFlipV;
invariant gl_Position;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
#if LIT
out vec4 vLight;
#if BAKED && (defined(SURFACE) || SHINY)
// The ways of the baked lamps' light and of the sun, and for highlights their half-ways with the
// view, in the picture's frame (along its columns, down its rows, out of the surface): a pixel
// turns them by its normal map texel with one product each.
uniform vec3 uCameraPos;
uniform vec3 uSunWay;
out vec4 vLampWay;  // w: the share of the baked light that comes that way
out vec3 vSunWay;
#if SHINY
out vec3 vLampHalf;
out vec3 vSunHalf;
#endif
// The picture's frame of a static surface, whose coordinates are laid on the world's box faces
// (surface_mapping.h): floors and ceilings take x and -z, walls the way to their right and down.
mat3 PictureFrame(vec3 n) {
  vec3 a = abs(n);
  vec3 t = vec3(1.0, 0.0, 0.0), b = vec3(0.0, 0.0, -1.0);
  if (a.y < a.x || a.y < a.z) {
    t = a.x >= a.z ? vec3(0.0, 0.0, n.x < 0.0 ? -1.0 : 1.0) : vec3(n.z < 0.0 ? 1.0 : -1.0, 0.0, 0.0);
    b = vec3(0.0, -1.0, 0.0);
  }
  if (uFlipV) b = -b;
  return transpose(mat3(t, b, n));
}
#endif
#endif
// Shadow map coordinates, taken a little off the surface along its normal so that a surface does
// not shadow itself (acne); both projections are linear in homogeneous coordinates, so the
// vertices' values interpolate exactly.
#if SUN_SHADOW
uniform mat4 uSunShadowMatrix;
uniform float uSunShadowOffset;  // world units
out vec3 vSunShadow;
#endif
#if LAMP_SLOT >= 0
uniform mat4 uLampShadowMatrix;
uniform vec3 uLampShadowPos;
uniform float uLampShadowOffset;  // world units per unit of distance from the lamp
out vec4 vLampShadow;
#endif
#if MOVING_SHADOW
uniform mat4 uMovingShadowMatrix;
uniform vec4 uMovingLampPos;        // xyz the lamp, w the offset per unit of distance from it
out vec4 vMovingShadow;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUV = uFlipV ? vec2(aUV.x, 1.0 - aUV.y) : aUV;
#if LIT
  vLight = aLight;
#if BAKED && (defined(SURFACE) || SHINY)
  vec3 n = normalize(vNormal);
  mat3 frame = PictureFrame(n);
  vec3 lamp = aLightWay.xyz * inversesqrt(max(dot(aLightWay.xyz, aLightWay.xyz), 1e-8));
  vLampWay = vec4(frame * lamp, aLightWay.w);
  vSunWay = frame * uSunWay;
#if SHINY
  vec3 view = normalize(uCameraPos - world.xyz);
  vLampHalf = frame * normalize(lamp + view);
  vSunHalf = frame * normalize(uSunWay + view);
#endif
#endif
#endif
#if SUN_SHADOW
  vSunShadow = (uSunShadowMatrix * vec4(world.xyz + normalize(vNormal) * uSunShadowOffset, 1.0)).xyz;
#endif
#if LAMP_SLOT >= 0
  float reach = uLampShadowOffset * length(world.xyz - uLampShadowPos);
  vLampShadow = uLampShadowMatrix * vec4(world.xyz + normalize(vNormal) * reach, 1.0);
#endif
#if MOVING_SHADOW
  float away = uMovingLampPos.w * length(world.xyz - uMovingLampPos.xyz);
  vMovingShadow = uMovingShadowMatrix * vec4(world.xyz + normalize(vNormal) * away, 1.0);
#endif
  gl_Position = uViewProj * world;
}
)";

// The order of the sums matters: base colour times diffuse plus specular, then the emissive part,
// the tone curve and last the fog, so the fog colour is mixed in without exposure. Linear fog from
// 10 to 60 leaves half the colour at distance 35. For baked lamps the normal map adds only the
// difference from the flat surface: facing 0.5 and a bent product of 0.8 give 0.3 / 0.75 = 0.4 of
// lampLight, and a texel of (0, 0, 1) gives 0. With exponent 32, uSpecular.x is 4: Shine(0.99) is
// 0.96^8, about 0.72, and from 0.75 down it is 0.
const char* const kFragmentShader = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec3 uCameraPos;
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // start, end, density
#if TONEMAP
uniform float uExposure;
#endif
#if LIT
in vec4 vLight;            // baked light (device.h Vertex::light)
uniform vec3 uAmbient;
#if BAKED
uniform vec3 uSunColor;    // the baked sun's
#if defined(SURFACE) || SHINY
in vec4 vLampWay;          // the vertex shader's, in the picture's frame
in vec3 vSunWay;
#if SHINY
in vec3 vLampHalf;
in vec3 vSunHalf;
#endif
#endif
#endif
#if LIGHTS > 0
// A fixed number of lights per variant, so that the loop unrolls and every array index is a
// constant: a software rasteriser fetches a uniform at a varying index once per pixel.
uniform vec4 uLightPos[LIGHTS];     // w = 0: xyz is the way to a directional light
uniform vec3 uLightDir[LIGHTS];     // the way a spot shines
uniform vec3 uLightColor[LIGHTS];   // black in an unused slot
uniform vec3 uLightParams[LIGHTS];  // 1 / range squared (0 for the sun), cos inner, cos outer
#endif
#if LIGHTS > 0 || SHINY
// The material's highlight: x is its exponent over 8, y its strength.
uniform vec2 uSpecular;

// pow(c, exponent) where a highlight lives, near c = 1, as (1 - (1 - c) * exponent / 8)^8: three
// products instead of a logarithm and an exponential per pixel.
float Shine(float c) {
  float s = max(1.0 - (1.0 - c) * uSpecular.x, 0.0);
  float s2 = s * s;
  float s4 = s2 * s2;
  return s4 * s4;
}
#endif

#ifdef SURFACE
uniform sampler2D uNormalMap;
// The normal map's frame from how position and texture coordinates change across the screen, so
// meshes carry no tangents and any mapping of coordinates works: solving the screen's steps of
// position for the picture's two directions gives them, their lengths cancelled, with their sign.
vec3 SurfaceNormal(vec3 n) {
  vec3 dpx = dFdx(vWorld), dpy = dFdy(vWorld);
  vec2 dux = dFdx(vUV), duy = dFdy(vUV);
  vec3 t = dpx * duy.y - dpy * dux.y;
  vec3 b = dpy * dux.x - dpx * duy.x;
  float s = sign(dux.x * duy.y - dux.y * duy.x);
  vec3 m = texture(uNormalMap, vUV).xyz * 2.0 - 1.0;
  return normalize(t * (m.x * s * inversesqrt(max(dot(t, t), 1e-24))) + b * (m.y * s * inversesqrt(max(dot(b, b), 1e-24))) + n * m.z);
}
#endif
#if SUN_SHADOW
uniform highp sampler2DShadow uSunShadowMap;
in vec3 vSunShadow;
// 1 where the sun reaches the point, 0 in shadow; past the map's edge it fades to lit.
float SunShadowAt() {
  vec3 c = vSunShadow;
  float s = texture(uSunShadowMap, c);
  vec2 edge = abs(c.xy - 0.5);
  return mix(s, 1.0, smoothstep(0.4, 0.49, max(edge.x, edge.y)));
}
#endif
#if LAMP_SLOT >= 0
uniform highp sampler2DShadow uLampShadowMap;
in vec4 vLampShadow;
// 1 where the lamp reaches the point; outside the map's view (behind or beside the lamp) lit.
float LampShadowAt() {
  vec3 c = vLampShadow.xyz / max(vLampShadow.w, 1e-4);
  float s = texture(uLampShadowMap, c);
  vec2 edge = abs(c.xy - 0.5);
  return vLampShadow.w > 0.0 && max(edge.x, edge.y) < 0.5 ? s : 1.0;
}
#endif
#if MOVING_SHADOW
uniform highp sampler2DShadow uMovingShadowMap;
in vec4 vMovingShadow;
uniform vec4 uMovingLampPos;
uniform vec3 uMovingLampColor;
uniform vec3 uMovingLampParams;  // 1 / range squared, cos inner, cos outer (as uLightParams)
uniform vec3 uMovingLampDir;
// The baked lamp's light that a moving thing keeps off the point: the lamp's own light where the
// map has something nearer it, never more than the bake holds above the ambient light (a point the
// bake already left in a static shadow keeps what it has).
vec3 MovingShade(vec3 baked) {
  vec3 c = vMovingShadow.xyz / max(vMovingShadow.w, 1e-4);
  vec2 edge = abs(c.xy - 0.5);
  float s = vMovingShadow.w > 0.0 && max(edge.x, edge.y) < 0.5 ? texture(uMovingShadowMap, c) : 1.0;
  vec3 d = uMovingLampPos.xyz - vWorld;
  float dist2 = max(dot(d, d), 1e-8);
  vec3 l = d * inversesqrt(dist2);
  float fall = clamp(1.0 - dist2 * uMovingLampParams.x, 0.0, 1.0);
  float att = fall * fall / (1.0 + 0.1 * dist2) * smoothstep(uMovingLampParams.z, uMovingLampParams.y, dot(-l, uMovingLampDir));
  vec3 lamp = uMovingLampColor * (att * max(dot(normalize(vNormal), l), 0.0));
  return min(lamp * (1.0 - s), max(baked - uAmbient, vec3(0.0)));
}
#endif
#endif
layout(location = 0) out vec4 oColor;

void main() {
#if TEXTURED
  vec4 texel = texture(uTexture, vUV);
#else
  // Most meshes take their colour from the vertices: a fetch of plain white costs a software
  // rasteriser as much as any other texture's.
  const vec4 texel = vec4(1.0);
#endif
  vec4 base = uColor * vColor * texel;
  vec3 rgb = base.rgb;
#if LIT
#if LIGHTS > 0 || SHINY
  vec3 specular = vec3(0.0);
#endif
#if BAKED
#if SUN_SHADOW
  float sunLit = SunShadowAt();
#else
  float sunLit = 1.0;
#endif
  vec3 diffuse = vLight.rgb;
#if defined(SURFACE) || SHINY
  // The share of the baked light that comes one way: the normal map turns it, and it shines.
  vec3 lampLight = vLight.rgb * vLampWay.w;
#ifdef SURFACE
  vec3 m = texture(uNormalMap, vUV).xyz * 2.0 - 1.0;
  float facing = max(vLampWay.z, 0.0);
  diffuse += lampLight * ((max(dot(m, vLampWay.xyz), 0.0) - facing) / (facing + 0.25));
  diffuse += uSunColor * (max(dot(m, vSunWay), 0.0) * sunLit);
#else
  vec3 m = vec3(0.0, 0.0, 1.0);
  diffuse += uSunColor * (vLight.a * sunLit);
#endif
#if SHINY
  specular += lampLight * (uSpecular.y * Shine(dot(m, normalize(vLampHalf))));
  specular += uSunColor * (sunLit * step(0.0001, vLight.a) * uSpecular.y * Shine(dot(m, normalize(vSunHalf))));
#endif
#else
  diffuse += uSunColor * (vLight.a * sunLit);
#endif
#if MOVING_SHADOW
  diffuse -= MovingShade(vLight.rgb);
#endif
#else
  vec3 diffuse = uAmbient * vLight.a + vLight.rgb;
#endif
#if LIGHTS > 0
  vec3 n = normalize(vNormal);
#ifdef SURFACE
  vec3 bent = SurfaceNormal(n);
#else
  vec3 bent = n;
#endif
  vec3 v = normalize(uCameraPos - vWorld);
  float shadow[LIGHTS];
  for (int i = 0; i < LIGHTS; ++i) shadow[i] = 1.0;
#if SUN_SHADOW && !BAKED
  shadow[0] = SunShadowAt();
#endif
#if LAMP_SLOT >= 0
  shadow[LAMP_SLOT] = LampShadowAt();
#endif
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 d = uLightPos[i].xyz - vWorld * uLightPos[i].w;
    float dist2 = max(dot(d, d), 1e-8);
    vec3 l = d * inversesqrt(dist2);
    float fall = clamp(1.0 - dist2 * uLightParams[i].x, 0.0, 1.0);
    float att = fall * fall / (1.0 + 0.1 * dist2 * uLightPos[i].w);
    att *= smoothstep(uLightParams[i].z, uLightParams[i].y, dot(-l, uLightDir[i])) * shadow[i];
    float ndl = max(dot(bent, l), 0.0);
    diffuse += uLightColor[i] * (att * ndl);
    specular += uLightColor[i] * (att * uSpecular.y * Shine(dot(bent, normalize(l + v))) * step(0.0001, ndl));
  }
#endif
#if LIGHTS > 0 || SHINY
  rgb = rgb * diffuse + specular;
#else
  rgb *= diffuse;
#endif
#endif
  rgb += uEmissive * texel.rgb;
#if TONEMAP
  // Exposure, then a curve that stays close to linear in the dark and rolls bright colours off.
  rgb = vec3(1.0) - exp(-rgb * uExposure);
#endif
#if FOG
  if (uFogMode != 0) {
    float dist = length(uCameraPos - vWorld);
    float f = uFogMode == 1 ? clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)
                            : exp(-uFogParams.z * dist);
    rgb = mix(uFogColor, rgb, f);
  }
#endif
  oColor = vec4(rgb, base.a);
}
)";

// Applies uModel to the position first and uViewProj to the result, as kVertexShader does.
// Multiplying the two matrices together beforehand would round differently and break the exact
// match, so a change to the position in one shader has to be made in the other as well.
const char* const kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
// The same sums as the lit and unlit shaders' position, kept exact, so that a depth pre-pass and
// the draws after it agree to the bit.
invariant gl_Position;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

// Has no output because only the rasteriser's own depth value is wanted. The stage still has to
// exist: an OpenGL ES program does not link without a fragment shader.
const char* const kDepthFragmentShader = R"(
precision mediump float;
void main() {}
)";

// Gives a value to each macro that a variant's live #if lines test, because GLSL ES does not read
// an undefined name there as 0 but reports an error. Fields that make no sense together are masked
// here, so the shader text can rely on the combinations.
std::string Defines(const ShaderKey& k) {
  // Lit variants get the fog code whatever k.fog says and switch it at run time through uFogMode.
  // Two lit keys that differ only in fog thus give the same text, though they compare unequal.
  std::string d = "#define LIT " + std::to_string(k.lit ? 1 : 0) + "\n#define FOG " + std::to_string(k.lit || k.fog ? 1 : 0) +
                  "\n#define TONEMAP " + std::to_string(k.toneMap ? 1 : 0) + "\n#define TEXTURED " +
                  std::to_string(k.textured ? 1 : 0) + "\n";
  // The vertex shader tests the shadow macros outside its LIT blocks, so an unlit variant must
  // define them as off. BAKED, SHINY and LIGHTS are tested only inside LIT blocks, which are
  // skipped here, and can stay undefined.
  if (!k.lit) return d + "#define SUN_SHADOW 0\n#define LAMP_SLOT -1\n#define MOVING_SHADOW 0\n";
  // Both extras work on baked data: MovingShade takes light away from the baked vLight.rgb, and
  // the SHINY code needs the baked lamp and sun ways. Without baked they are forced to 0.
  d += "#define BAKED " + std::to_string(k.baked ? 1 : 0) + "\n#define MOVING_SHADOW " +
       std::to_string(k.baked && k.movingShadow ? 1 : 0) +
       "\n#define SHINY " + std::to_string(k.baked && k.shiny ? 1 : 0) + "\n";
  // The shaders ask whether SURFACE is defined, not what it is, so defining it as 0 would switch
  // the normal map on. It has to be left out instead.
  if (k.surface) d += "#define SURFACE 1\n";
  // Wherever LIGHTS is above 0, LAMP_SLOT becomes a constant index into shadow[LIGHTS], so
  // lampSlot must be below lights. The value -1 removes the lamp map's code from both stages.
  return d + "#define LIGHTS " + std::to_string(k.lights) + "\n#define SUN_SHADOW " + std::to_string(k.sunShadow ? 1 : 0) +
         "\n#define LAMP_SLOT " + std::to_string(k.lampSlot) + "\n";
}

// Builds the text in a fixed order, so equal keys read the same: a key with lights = 2, baked and
// shiny gives "lit, 2 lights, baked, shiny".
std::string Describe(const ShaderKey& k) {
  const std::string plain = k.textured ? "" : ", untextured";
  // Returns before the light, bake and shadow fields, which Defines ignores for unlit keys too.
  if (!k.lit) return std::string("unlit") + (k.fog ? "" : " without fog") + (k.toneMap ? ", tone mapped" : "") + plain;
  std::string s = (k.surface ? "surface, " : "lit, ") + std::to_string(k.lights) + (k.lights == 1 ? " light" : " lights");
  // Shiny is named only beside baked, the one case where Defines turns it on.
  if (k.baked) s += k.shiny ? ", baked, shiny" : ", baked";
  if (k.sunShadow) s += ", sun shadow";
  if (k.lampSlot >= 0) s += ", lamp shadow in slot " + std::to_string(k.lampSlot);
  if (k.movingShadow) s += ", moving shadow";
  return s + (k.toneMap ? ", tone mapped" : "") + plain;
}

// Yields 1392 keys: for each of the two toneMap values, 4 unlit, 116 lit without baking and 576
// baked. One more independent flag on the lit keys would nearly double that.
std::vector<ShaderKey> EveryShaderKind() {
  std::vector<ShaderKey> keys;
  for (bool toneMap : {false, true}) {
    for (bool textured : {true, false}) {
      // Unlit keys leave the other fields at their defaults, as those do not change the unlit
      // text.
      keys.push_back({.lit = false, .fog = true, .toneMap = toneMap, .textured = textured});
      keys.push_back({.lit = false, .fog = false, .toneMap = toneMap, .textured = textured});
    }
    // The lamp loop tries no map, slot 0 and slot 1. Slot 1 is what a lamp's map uses when an
    // unbaked sun shadow already holds slot 0.
    for (int lights : kLightCounts)
      for (bool sun : {false, true})
        for (int lamp = -1; lamp < 2; ++lamp) {
          // The first test keeps lamp a valid index: with one light only -1 and 0 pass. The second
          // drops an unbaked sun shadow that has no slot to darken, or that the lamp's value would
          // overwrite in shadow[0]. Two lights thus leave 5 pairs of sun and lamp unbaked, and 6
          // baked.
          for (bool baked : {false, true}) {
            // Unbaked, the shadowed sun takes slot 0; baked, it is in the vertices.
            if (lamp >= lights || (!baked && sun && (lamp == 0 || lights == 0)))
              continue;
            for (bool surface : {false, true})
              for (bool moving : {false, true})
                for (bool shiny : {false, true}) {
                  // Defines would mask these flags without baked, so such keys would only repeat
                  // the text of the plain one.
                  if ((moving || shiny) && !baked) continue;
                  for (bool textured : {true, false})
                    keys.push_back({.surface = surface, .baked = baked, .shiny = shiny, .lights = lights,
                                    .sunShadow = sun, .lampSlot = lamp, .movingShadow = moving, .toneMap = toneMap,
                                    .textured = textured});
                }
          }
        }
  }
  return keys;
}

}  // namespace hh::gl
