#include "engine/render/gl/shaders.h"

namespace hh::gl {

const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform bool uFlipV;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUV = uFlipV ? vec2(aUV.x, 1.0 - aUV.y) : aUV;
  gl_Position = uViewProj * world;
}
)";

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
#if LIT
uniform vec3 uAmbient;
#if LIGHTS > 0
// A fixed number of lights per variant, so that the loop unrolls and every array index is a
// constant: a software rasteriser fetches a uniform at a varying index once per pixel.
uniform vec4 uLightPos[LIGHTS];     // w = 0: xyz is the way to a directional light
uniform vec3 uLightDir[LIGHTS];     // the way a spot shines
uniform vec3 uLightColor[LIGHTS];   // black in an unused slot
uniform vec3 uLightParams[LIGHTS];  // 1 / range squared (0 for the sun), cos inner, cos outer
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

#ifdef SURFACE
uniform sampler2D uNormalMap;
// The normal map's frame from how position and texture coordinates change across the screen, so
// meshes carry no tangents and any mapping of coordinates works.
vec3 SurfaceNormal(vec3 n) {
  vec3 dpx = dFdx(vWorld), dpy = dFdy(vWorld);
  vec2 dux = dFdx(vUV), duy = dFdy(vUV);
  vec3 py = cross(dpy, n), px = cross(n, dpx);
  vec3 t = py * dux.x + px * duy.x;
  vec3 b = py * dux.y + px * duy.y;
  // The frame comes out mirrored where the screen's axes and the normal turn the other way round
  // (this view mirrors the world's Z): the sign of their determinant sets it right.
  float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-24)) * sign(dot(cross(dpx, dpy), n));
  vec3 m = texture(uNormalMap, vUV).xyz * 2.0 - 1.0;
  return normalize(t * (m.x * scale) + b * (m.y * scale) + n * m.z);
}
#endif
#endif
#endif
layout(location = 0) out vec4 oColor;

void main() {
  vec4 texel = texture(uTexture, vUV);
  vec4 base = uColor * vColor * texel;
  vec3 rgb = base.rgb;
#if LIT
  vec3 diffuse = uAmbient;
#if LIGHTS > 0
  vec3 n = normalize(vNormal);
#ifdef SURFACE
  n = SurfaceNormal(n);
#endif
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 specular = vec3(0.0);
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 d = uLightPos[i].xyz - vWorld * uLightPos[i].w;
    float dist2 = max(dot(d, d), 1e-8);
    vec3 l = d * inversesqrt(dist2);
    float fall = clamp(1.0 - dist2 * uLightParams[i].x, 0.0, 1.0);
    float att = fall * fall / (1.0 + 0.1 * dist2 * uLightPos[i].w);
    att *= smoothstep(uLightParams[i].z, uLightParams[i].y, dot(-l, uLightDir[i]));
    float ndl = max(dot(n, l), 0.0);
    diffuse += uLightColor[i] * (att * ndl);
    specular += uLightColor[i] * (att * uSpecular.y * Shine(dot(n, normalize(l + v))) * step(0.0001, ndl));
  }
  rgb = rgb * diffuse + specular;
#else
  rgb *= diffuse;
#endif
#endif
  rgb += uEmissive * texel.rgb;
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

}  // namespace hh::gl
