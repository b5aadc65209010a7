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
uniform bool uLit;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // start, end, density
uniform int uLightCount;
uniform int uLightKind[8]; // 0 directional, 1 point, 2 spot
uniform vec3 uLightPos[8];
uniform vec3 uLightDir[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightParams[8];  // range, cos inner, cos outer
layout(location = 0) out vec4 oColor;

void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUV);
  vec3 rgb = base.rgb;
  if (uLit) {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
      if (i >= uLightCount) break;
      vec3 l = -uLightDir[i];
      float att = 1.0;
      if (uLightKind[i] != 0) {
        vec3 d = uLightPos[i] - vWorld;
        float dist = length(d);
        l = d / max(dist, 1e-4);
        float r = uLightParams[i].x;
        float fall = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
        att = fall * fall / (1.0 + 0.1 * dist * dist);
        if (uLightKind[i] == 2) att *= smoothstep(uLightParams[i].z, uLightParams[i].y, dot(-l, uLightDir[i]));
      }
      float ndl = max(dot(n, l), 0.0);
      diffuse += uLightColor[i] * att * ndl;
      vec3 h = normalize(l + v);
      specular += uLightColor[i] * att * 0.08 * pow(max(dot(n, h), 0.0), 24.0) * step(0.0001, ndl);
    }
    rgb = rgb * diffuse + specular;
  }
  rgb += uEmissive;
  if (uFogMode != 0) {
    float dist = length(uCameraPos - vWorld);
    float f = uFogMode == 1 ? clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)
                            : exp(-uFogParams.z * dist);
    rgb = mix(uFogColor, rgb, f);
  }
  oColor = vec4(rgb, base.a);
}
)";

}  // namespace hh::gl
