// Renderer: the narrow interface between the render service and a graphics backend. It knows
// meshes, RGBA8 and one-channel textures, render targets, shadow maps, one lit and one unlit
// pipeline, scissor clipping and pixel readback. No SDL or GL header is included here; the GL backend (OpenGL ES 3.0 or
// OpenGL 3.3 core, one shader set) lives in engine/render/gl/.
#pragma once

#include "engine/math/math.h"
#include "engine/render/image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct SDL_Window;

namespace hh {

using GpuHandle = uint32_t;  // 0 is "none"; for targets, 0 is the screen

struct Vertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec4 color{1, 1, 1, 1};
  Vec2 uv{0, 0};
  // Light worked out ahead of time (light_bake.h). Unbaked meshes: rgb nothing, a 1 (the share of
  // the ambient light that reaches them). Baked ones (DrawParams::baked): rgb the ambient light as
  // much as reaches the point and the lamps that never move, a how squarely the baked sun falls
  // on it (its colour and shadow come per pixel).
  Vec4 light{0, 0, 0, 1};
  // Baked ones only: xyz the way most of the lamps' light in `light` comes from, w how much of it
  // comes that way (0..1 as -127..127 and 0..127), so that the shader can bend it by a normal map
  // and give it a highlight. Four bytes, not four floats: every static vertex carries it.
  std::array<int8_t, 4> lightWay{0, 0, 0, 0};
};

struct IRect {
  int x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left
};

enum class Blend { Opaque, Alpha, Additive };
// RGBA8: four bytes a pixel. Coverage8: one byte a pixel, sampled as white with that byte as alpha
// (glyphs), a quarter of the memory.
enum class TextureFormat { RGBA8, Coverage8 };
enum class LightKind { Directional, Point, Spot };
enum class FogMode { Off, Linear, Exponential };

struct LightData {
  LightKind kind = LightKind::Directional;
  Vec3 position{0, 0, 0};
  Vec3 direction{0, 0, 1};  // the way the light shines
  Vec3 color{1, 1, 1};      // colour times intensity
  float range = 10;         // world units, point and spot
  float cosInner = 0.95f;   // spot cone, cosines of the half angles
  float cosOuter = 0.9f;
};

inline constexpr int kMaxLights = 8;        // lights on one draw
inline constexpr int kMaxFrameLights = 32;  // lights a frame offers its draws

// A depth map seen from a light: a lit draw compares against it and leaves that light out where
// something nearer the light covers the point.
struct ShadowData {
  GpuHandle map = 0;  // 0: no shadow
  Mat4 viewProjection{1};
  int light = -1;       // the frame light it belongs to
  float texel = 0;      // world units a texel spans (directional) or per unit of distance (spot)
};

struct FrameUniforms {
  Mat4 view{1};
  Mat4 projection{1};
  Vec3 cameraPosition{0, 0, 0};
  Vec3 ambient{0.2f, 0.2f, 0.2f};
  FogMode fogMode = FogMode::Off;
  Vec3 fogColor{0, 0, 0};
  float fogStart = 10, fogEnd = 50, fogDensity = 0.05f;
  int lightCount = 0;
  LightData lights[kMaxFrameLights];
  ShadowData sunShadow, lampShadow;
  // A baked lamp's map of the moving things near it: baked draws that ask for it lose that lamp's
  // light where they stand in its way (its light is in their vertices, so nothing is lit again).
  ShadowData movingShadow;
  int bakedSun = -1;  // the directional light whose facing baked vertices hold, -1 none
  // Lit colours pass through an exposure and a curve that rolls bright ones off instead of clipping
  // them; the 2D layer leaves it off.
  bool toneMap = false;
  float exposure = 1;
};

struct DrawParams {
  Mat4 model{1};
  Color color{1, 1, 1, 1};
  Color emissive{0, 0, 0, 1};
  GpuHandle texture = 0;  // 0: plain white
  // A tangent-space normal map on the texture's coordinates (0: the mesh's own normals), and how
  // rough the surface is, from 0 (polished: small bright highlights) to 1 (matte: faint broad ones).
  GpuHandle normalMap = 0;
  float roughness = 0.55f;
  bool baked = false;  // the vertices' light holds the ambient, the baked lamps and the baked sun
  bool movingShadow = false;  // baked: FrameUniforms::movingShadow falls on it
  bool lit = true;
  Blend blend = Blend::Opaque;
  bool depthTest = true;
  bool depthWrite = true;
  bool cull = true;
  bool flipV = false;  // sample a render target, whose rows run from the bottom
  // Which of the frame's lights reach this draw (bit i: FrameUniforms::lights[i]); the first
  // kMaxLights of them light it, directional ones first.
  uint32_t lightMask = ~0u;
  // A run of the mesh's indices (Draw only): from firstIndex, indexCount of them (0: to the end).
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int shadowDraws = 0;  // casters drawn into shadow maps, besides drawCalls
  int shadowTriangles = 0;
  int depthDraws = 0;  // depth-only draws ahead of a view's opaque ones, besides drawCalls
};

class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer resources upload to; null when nothing draws (headless).
  static Renderer* Active() { return active_; }
  // Changes whenever a renderer is made, so resources know their handles are stale.
  uint32_t Generation() const { return generation_; }

  virtual std::string Describe() const = 0;  // API, version and device, for the log
  virtual bool IsES() const = 0;

  virtual GpuHandle CreateMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices) = 0;
  virtual void DestroyMesh(GpuHandle mesh) = 0;
  virtual GpuHandle CreateTexture(int width, int height, const uint8_t* pixels, bool smooth, bool repeat,
                                  TextureFormat format) = 0;
  virtual void UpdateTexture(GpuHandle texture, int width, int height, const uint8_t* pixels, TextureFormat format) = 0;
  virtual void DestroyTexture(GpuHandle texture) = 0;
  // Makes the texture's smaller levels from its full picture and samples it through them, so a
  // surface seen from afar shows its average instead of flickering texels.
  virtual void GenerateMipmaps(GpuHandle texture) = 0;
  // A colour texture with a depth buffer of depthBits (0, 16 or 24).
  virtual GpuHandle CreateTarget(int width, int height, int depthBits) = 0;
  virtual GpuHandle TargetTexture(GpuHandle target) const = 0;
  virtual void DestroyTarget(GpuHandle target) = 0;

  // Binds the target (0: the screen), sets the viewport to the whole of it and clears.
  virtual void BeginPass(GpuHandle target, std::optional<Color> clearColor, bool clearDepth) = 0;
  virtual void SetFrame(const FrameUniforms& frame) = 0;
  virtual void SetScissor(std::optional<IRect> rect) = 0;
  virtual void Draw(GpuHandle mesh, const DrawParams& params) = 0;
  // Geometry that changes every frame (particles, 2D quads).
  virtual void DrawStream(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                          const DrawParams& params) = 0;
  // A square depth map of size texels that lit draws can compare against; 0 if it cannot be made.
  virtual GpuHandle CreateShadowMap(int size) = 0;
  virtual void DestroyShadowMap(GpuHandle map) = 0;
  // Binds the map, clears it and draws casters into it as the light sees them.
  virtual void BeginShadowPass(GpuHandle map, const Mat4& viewProjection) = 0;
  // A run of the mesh's indices, as DrawParams::firstIndex and indexCount (0: to the end).
  virtual void DrawShadowCaster(GpuHandle mesh, const Mat4& model, uint32_t firstIndex, uint32_t indexCount) = 0;
  // Depth only, ahead of a view's opaque draws on the pass's target, so that each pixel they cover
  // is shaded once, by what is seen there, instead of once per surface drawn over it. The draws
  // that follow must use the same view-projection.
  virtual void BeginDepthPrepass(const Mat4& viewProjection) = 0;
  // A run of the mesh's indices, as DrawParams::firstIndex and indexCount (0: to the end).
  virtual void DrawDepth(GpuHandle mesh, const Mat4& model, bool cull, uint32_t firstIndex, uint32_t indexCount) = 0;
  virtual void EndDepthPrepass() = 0;
  // Reads a rectangle of the target into RGBA8 rows from the top; nullopt if it cannot.
  virtual std::optional<Image> ReadPixels(GpuHandle target, IRect rect) = 0;

  virtual Vec2 ScreenSize() const = 0;  // drawable pixels
  virtual void Present() = 0;
  // The screen is now this window's, on the same context (an offscreen frame made again at a new size).
  virtual void UseWindow(SDL_Window* window) = 0;

  const RenderStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 protected:
  RenderStats stats_;

 private:
  static inline Renderer* active_ = nullptr;
  static inline uint32_t nextGeneration_ = 1;
  uint32_t generation_;
};

// The GL backend on the window's current context; null with a logged reason if GL is unusable.
std::unique_ptr<Renderer> CreateGLRenderer(SDL_Window* window);

}  // namespace hh
