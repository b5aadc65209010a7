// Rendering for the runtime: cameras, mesh renderers, lights, fog, particles, the 2D layer and
// frame capture, run in the main loop's Render and EndOfFrame stages once started. The engine
// context owns it. Depends on engine/core
// and, through Renderer (device.h), on a GL backend; with RenderMode::None (--headless) no window
// and no GL exist at all, yet cameras still run their after-render steps and text still measures.
//
//   engine.render().Start({.mode = RenderMode::Offscreen, .width = 1280, .height = 720}, &error);
//   ... engine.runtime().Step() draws frames ...
//   engine.render().CaptureNextFrame("shot.png");   // the whole frame, UI included
//   engine.render().SetRenderScale(0.6f);           // 3D at 0.6 of the screen, 2D sharp
#pragma once

#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/painter2d.h"
#include "engine/render/shadow_maps.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hh {

class Runtime;

enum class RenderMode { None, Window, Offscreen };

struct RenderOptions {
  RenderMode mode = RenderMode::Window;
  int width = 1280;  // window points, or the offscreen frame in pixels
  int height = 720;
  bool requireES = false;
  bool vsync = true;
  std::string title = "Hushhouse";
  // Where light bakes are kept between runs (light_bake_cache.h); empty: every start bakes.
  std::filesystem::path bakeCache;
};

class RenderService {
 public:
  explicit RenderService(Runtime& runtime);
  ~RenderService();
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;

  // Opens the window and the renderer (not for RenderMode::None); from then on the Render and
  // EndOfFrame steps draw. False with *error set: nothing stays open.
  bool Start(const RenderOptions& options, std::string* error);
  void Stop();
  const bool& Started() const { return started_; }  // the render steps run only while started

  Renderer* GetRenderer() const { return renderer_.get(); }
  Window* GetWindow() const { return window_.get(); }
  Painter2D& Painter() { return painter_; }
  Vec2 ScreenSize() const;  // drawable pixels (the requested size when nothing draws)
  // The drawable changed size (the platform says so while this draws): the next frame fills it, its
  // cameras at the new aspect and the 2D layer laid out again.
  void Resize(int width, int height);

  using CaptureDone = std::function<void(bool ok, const std::string& error)>;
  // Writes the next drawn frame to a PNG file, whole; done runs after the attempt. With nothing
  // drawing the attempt fails with a message.
  void CaptureNextFrame(std::string path, CaptureDone done = {});
  bool CapturePending() const { return !capturePath_.empty(); }

  // Cameras that draw to the screen draw into an image of this fraction of its size (kept within
  // kMinRenderScale..1), which is then stretched over the screen with linear filtering, under the
  // 2D layer, which stays at full resolution. Fewer pixels to shade is what a slow GPU needs most.
  // Stop sets it back to 1.
  void SetRenderScale(float scale);
  float RenderScale() const { return renderScale_; }
  static constexpr float kMinRenderScale = 0.25f;
  // The size the screen's cameras draw at: the screen's scaled by RenderScale.
  Vec2 SceneSize() const;

  // Frames that are not drawn, until drawing is switched back on: the steps after rendering still
  // run, as with rendering off, and the screen keeps its last picture. A frame with a capture
  // pending is drawn all the same.
  void SetDrawing(bool drawing) { drawing_ = drawing; }

  // Draw calls and triangles of the last finished frame.
  const RenderStats& LastFrameStats() const { return lastStats_; }
  // Static renderers of one look and layer are merged into one mesh per square cell of this size on
  // the ground plane (world units), neighbouring cells reached by the same lamps into one draw: a
  // draw is lit only by the lamps that reach its cells (static_batches.h).
  static constexpr float kStaticCellSize = 8;
  // Shadow maps' resolution and which lights have them (shadow_maps.h); High unless set.
  void SetShadowQuality(ShadowQuality quality) { shadows_.SetQuality(quality); }
  ShadowQuality GetShadowQuality() const { return shadows_.Quality(); }
  // Static renderers changed: merge them again before the next frame.
  void InvalidateStaticBatches() { batchesDirty_ = true; }
  int StaticBatchCount() const;

  // The two stage steps, public for tools that drive frames themselves.
  void RenderCameras();
  void FinishFrame();

 private:
  struct Batches;

  void DrawCamera(Camera& camera, const FrameUniforms& base);
  void RunAfterRender(Camera& camera);
  void DrawGlows(Camera& camera, Vec3 eye);
  void UpdateStaticBatches();
  void BakeStaticUnits(std::vector<struct StaticUnit>* units);
  void RenderShadows(const std::vector<class Light*>& lights, FrameUniforms* frame);
  std::vector<class MeshRenderer*> MovingRenderers();
  std::vector<ShadowCaster> MovingCasters(const LightData* held);
  static bool AroundLamp(const Bounds& bounds, const LightData& lamp);
  void RenderMovingShadow(const std::vector<class Light*>& lights, std::span<const ShadowCaster> moving,
                          const Camera& main, FrameUniforms* frame);
  GpuHandle SceneTarget();
  void StretchScene();

  Runtime& runtime_;
  RenderOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  Painter2D painter_;
  std::unique_ptr<Batches> batches_;
  ShadowMaps shadows_;
  uint32_t bakedLights_ = 0;  // this frame's lights whose light the baked batches hold
  std::vector<class MeshRenderer*> alone_;  // this frame's moving renderers drawn on their own
  std::optional<LightData> movingReach_;  // where this frame's moving shadow can fall, if it has one
  static constexpr float kLampHousing = 0.35f;  // world units round a shadowed lamp that cast none
  bool batchesDirty_ = true;
  uint32_t batchesGeneration_ = 0;  // the renderer that holds the batches' geometry
  bool started_ = false;
  bool drawing_ = true;
  bool drawsThisFrame_ = true;  // decided as the cameras render, kept for the frame's end
  std::string capturePath_;
  CaptureDone captureDone_;
  RenderStats lastStats_;
  float renderScale_ = 1;
  std::shared_ptr<RenderTexture> scene_;  // the scaled image of the screen's cameras, when scaled
  bool sceneDrawn_ = false;               // scene_ holds this frame's cameras
};

}  // namespace hh
