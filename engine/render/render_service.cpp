#include "engine/render/render_service.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/render/culling.h"
#include "engine/render/glow.h"
#include "engine/render/light.h"
#include "engine/render/light_bake.h"
#include "engine/render/light_bake_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/rigid_groups.h"
#include "engine/render/static_batches.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <thread>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

namespace hh {
namespace {

DrawParams ParamsOf(const Material& m) {
  DrawParams p;
  p.color = m.color;
  p.emissive = m.emissive;
  p.texture = m.texture ? m.texture->Gpu() : 0;
  p.normalMap = m.normalMap && m.lit ? m.normalMap->Gpu() : 0;
  p.roughness = m.roughness;
  p.flipV = m.texture && m.texture->RowsFromBottom();
  p.lit = m.lit;
  p.blend = m.blend;
  p.depthWrite = m.blend == Blend::Opaque;
  p.cull = !m.doubleSided;
  return p;
}

// A soft round spot, the shape of every particle.
const std::shared_ptr<Texture>& ParticleTexture() {
  static std::shared_ptr<Texture> texture = [] {
    constexpr int kSize = 64;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
        uint8_t* p = img.At(x, y);
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(std::lround(255 * std::pow(1 - d, 1.6f)));
      }
    return std::make_shared<Texture>(std::move(img), true, false);
  }();
  return texture;
}

// A camera-facing quad round centre, right and up its half extents, textured corner to corner.
void AddBillboard(Vec3 centre, Vec3 right, Vec3 up, Vec4 color, std::vector<Vertex>* vertices,
                  std::vector<uint32_t>* indices) {
  const auto base = static_cast<uint32_t>(vertices->size());
  vertices->push_back({centre - right - up, {0, 0, 1}, color, {0, 1}});
  vertices->push_back({centre + right - up, {0, 0, 1}, color, {1, 1}});
  vertices->push_back({centre + right + up, {0, 0, 1}, color, {1, 0}});
  vertices->push_back({centre - right + up, {0, 0, 1}, color, {0, 0}});
  indices->insert(indices->end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

bool Draws(const Component& c) { return c.IsActiveAndEnabled() && !c.gameObject().IsPendingDestroy(); }

// Opaque lit surfaces block light; glowing ones are where light comes from.
bool Casts(const Material& m) {
  return m.lit && m.blend == Blend::Opaque && m.emissive.r + m.emissive.g + m.emissive.b <= 0;
}

Bounds MeshBounds(const Mesh& mesh) { return {mesh.BoundsMin(), mesh.BoundsMax()}; }

struct QueuedDraw {
  float distance;
  GpuHandle mesh;
  DrawParams params;
};

// A static batch's seen cells, first to last, in the depth pre-pass: its lamps do not matter there.
struct QueuedDepth {
  float distance;
  GpuHandle mesh;
  uint32_t firstIndex, indexCount;
  bool cull;
};

}  // namespace

struct RenderService::Batches {
  std::vector<StaticBatch> list;
  // The static shadow casters as they were before the bake cut them on its grid: the same surfaces
  // in a fraction of the triangles, which every shadow map draws again, a block of cells to a mesh.
  std::vector<StaticBatch> casters;
  std::vector<std::tuple<uint64_t, const Mesh*, Material>> signature;
  std::vector<float> lampSignature;  // what the baked light was worked out from
  // The lamps lit per pixel that the cells were told apart by: those that stand still (a lamp once
  // seen to move, a carried lantern, say, lights whatever it reaches frame by frame and parts no join).
  std::vector<std::tuple<uint64_t, Vec3, float, Vec3, float>> joinSignature;
  std::map<uint64_t, Vec3> lampPlaces;
  std::set<uint64_t> movingLamps;
  RigidGroups rigid;
  // The static geometry round the lamps with moving shadows: what such a lamp cannot see, it does
  // not shadow (a door behind a wall).
  std::unique_ptr<Occluders> nearShadowingLamps;
};

RenderService::RenderService(Runtime& runtime) : runtime_(runtime), batches_(std::make_unique<Batches>()) {}
RenderService::~RenderService() { Stop(); }

bool RenderService::Start(const RenderOptions& options, std::string* error) {
  Stop();
  options_ = options;
  if (options.mode != RenderMode::None) {
    WindowOptions w{.title = options.title,
                    .width = options.width,
                    .height = options.height,
                    .offscreen = options.mode == RenderMode::Offscreen,
                    .requireES = options.requireES,
                    .vsync = options.vsync};
    window_ = Window::Open(w, error);
    if (!window_) return false;
    renderer_ = CreateGLRenderer(window_->Handle());
    if (!renderer_) {
      window_.reset();
      if (error) *error = "the GL context cannot run the renderer (see the log)";
      return false;
    }
    Log::Info("Renderer: " + renderer_->Describe());
    if (Platform* platform = runtime_.services().platform)
      platform->SetResizeHandler([this](int width, int height) { Resize(width, height); });
  }
  painter_.SetScreenSize(ScreenSize());
  batchesDirty_ = true;
  started_ = true;
  return true;
}

void RenderService::Stop() {
  Platform* platform = runtime_.services().platform;
  if (platform && window_) platform->SetResizeHandler(nullptr);
  started_ = false;
  drawing_ = true;
  if (captureDone_) captureDone_(false, "rendering stopped before the frame was drawn");
  capturePath_.clear();
  captureDone_ = nullptr;
  painter_.Discard();
  scene_.reset();
  sceneDrawn_ = false;
  renderScale_ = 1;
  batches_ = std::make_unique<Batches>();
  alone_.clear();
  RenderTexture::ClearPool();
  shadows_.Drop(renderer_.get());
  shadows_.SetQuality(ShadowQuality::High);
  renderer_.reset();
  window_.reset();
  lastStats_ = {};
}

Vec2 RenderService::ScreenSize() const {
  if (renderer_) return renderer_->ScreenSize();
  return {options_.width, options_.height};
}

// Cameras take their aspect, the scaled scene its size and the UI its layout from ScreenSize() each
// frame; what is fixed at its making is the offscreen surface.
void RenderService::Resize(int width, int height) {
  if (!renderer_) return;
  if (window_->FollowSize()) renderer_->UseWindow(window_->Handle());
  const Vec2 size = ScreenSize();
  painter_.SetScreenSize(size);
  auto text = [](Vec2 s) { return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y)); };
  Log::Info("Screen " + text(size) + (size == Vec2(width, height) ? "" : " (asked for " + text({width, height}) + ")"));
}

void RenderService::CaptureNextFrame(std::string path, CaptureDone done) {
  if (captureDone_) captureDone_(false, "replaced by a newer capture request");
  capturePath_ = std::move(path);
  captureDone_ = std::move(done);
}

void RenderService::SetRenderScale(float scale) {
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

Vec2 RenderService::SceneSize() const {
  const Vec2 screen = ScreenSize();
  if (renderScale_ >= 1) return screen;
  return glm::max(glm::round(screen * renderScale_), Vec2(1));
}

// The screen's cameras' target: 0 (the screen itself) at full scale, else the scaled image, made
// again when the screen or the scale changes.
GpuHandle RenderService::SceneTarget() {
  if (renderScale_ >= 1) {
    scene_.reset();
    return 0;
  }
  const Vec2 size = SceneSize();
  if (!scene_ || scene_->Width() != static_cast<int>(size.x) || scene_->Height() != static_cast<int>(size.y))
    scene_ = std::make_shared<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y), 24);
  return scene_->Target();
}

// The scaled image over the whole screen, before the 2D layer.
void RenderService::StretchScene() {
  if (!sceneDrawn_ || !scene_) return;
  sceneDrawn_ = false;
  FrameUniforms frame;
  frame.projection = glm::ortho(0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f);
  renderer_->SetFrame(frame);
  DrawParams p;
  p.lit = false;
  p.depthTest = false;
  p.depthWrite = false;
  p.cull = false;
  p.texture = scene_->Gpu();
  p.flipV = true;
  const Vertex corners[] = {{{0, 0, 0}, {0, 0, 1}, {1, 1, 1, 1}, {0, 0}},
                            {{1, 0, 0}, {0, 0, 1}, {1, 1, 1, 1}, {1, 0}},
                            {{1, 1, 0}, {0, 0, 1}, {1, 1, 1, 1}, {1, 1}},
                            {{0, 1, 0}, {0, 0, 1}, {1, 1, 1, 1}, {0, 1}}};
  const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
  renderer_->DrawStream(corners, indices, p);
}

int RenderService::StaticBatchCount() const { return static_cast<int>(batches_->list.size()); }

void RenderService::UpdateStaticBatches() {
  std::vector<StaticPiece> statics;
  decltype(Batches::signature) signature;
  for (MeshRenderer* r : runtime_.FindObjectsOfType<MeshRenderer>()) {
    if (!r->isStatic || r->HasMaterialInstance() || !r->mesh || !r->sharedMaterial || !Draws(*r)) continue;
    statics.push_back({r->mesh.get(), r->transform().LocalToWorld(), r->sharedMaterial.get(), r->gameObject().Layer()});
    // The material's values, not just its address: its colour is merged into the vertices.
    signature.emplace_back(r->Id(), r->mesh.get(), *r->sharedMaterial);
  }
  std::vector<float> lampSignature;
  const RenderEnvironment* env = runtime_.FindObjectOfType<RenderEnvironment>();
  if (env && env->Enabled())
    lampSignature.insert(lampSignature.end(), {env->ambientOcclusion, env->ambient.r, env->ambient.g, env->ambient.b});
  std::vector<LightData> joinLamps;
  decltype(Batches::joinSignature) joinSignature;
  for (Light* l : runtime_.FindObjectsOfType<Light>()) {
    if (!Draws(*l)) continue;
    const LightData d = l->Data();
    if (l->bake) {
      lampSignature.insert(lampSignature.end(), {d.position.x, d.position.y, d.position.z, d.direction.x, d.direction.y,
                                                 d.direction.z, d.color.x, d.color.y, d.color.z, d.range, d.cosInner,
                                                 d.cosOuter, l->shadows ? 1.0f : 0.0f});
      continue;
    }
    if (l->type == LightType::Directional) continue;
    auto [place, first] = batches_->lampPlaces.try_emplace(l->Id(), d.position);
    if (!first && place->second != d.position) batches_->movingLamps.insert(l->Id());
    place->second = d.position;
    if (batches_->movingLamps.count(l->Id())) continue;
    joinLamps.push_back(d);
    joinSignature.emplace_back(l->Id(), d.position, d.range, d.direction, d.cosOuter);
  }
  if (!batchesDirty_ && signature == batches_->signature && lampSignature == batches_->lampSignature &&
      joinSignature == batches_->joinSignature && batchesGeneration_ == renderer_->Generation())
    return;
  batchesDirty_ = false;
  batchesGeneration_ = renderer_->Generation();
  batches_->signature = std::move(signature);
  batches_->lampSignature = std::move(lampSignature);
  batches_->joinSignature = std::move(joinSignature);
  // The old joins go first, so that they and the new ones are never held at once.
  batches_->list.clear();
  batches_->casters.clear();
  // Baked cells are lit per pixel only by the lamps that are not baked: those tell them apart.
  std::vector<StaticUnit> units = CutStaticPieces(statics, kStaticCellSize, joinLamps);
  std::vector<StaticUnit> casters;
  for (const StaticUnit& u : units)
    if (Casts(u.look)) casters.push_back(u);
  BakeStaticUnits(&units);
  batches_->list = JoinStaticUnits(std::move(units));
  batches_->casters = JoinShadowCasters(std::move(casters));
  // Nothing reads the joined geometry back: the renderer's copy is the one kept.
  for (auto* list : {&batches_->list, &batches_->casters})
    for (StaticBatch& b : *list) b.mesh->KeepOnlyOnGpu();
}

// The baked lamps' light and the ambient occlusion into the static cells that are lit and opaque.
void RenderService::BakeStaticUnits(std::vector<StaticUnit>* units) {
  std::vector<BakedLamp> lamps;
  std::vector<LightData> shadowing;
  BakeSettings settings;
  batches_->nearShadowingLamps.reset();
  for (Light* l : runtime_.FindObjectsOfType<Light>()) {
    if (!l->bake || !Draws(*l)) continue;
    if (l->type != LightType::Directional && l->shadows && l->movingShadows) shadowing.push_back(l->Data());
    if (l->type != LightType::Directional) lamps.push_back({l->Data(), l->shadows});
    else if (glm::dot(settings.sunDirection, settings.sunDirection) == 0) settings.sunDirection = l->Data().direction;
  }
  settings.ambient = Vec3(RenderEnvironment().ambient.r, RenderEnvironment().ambient.g, RenderEnvironment().ambient.b);
  if (auto* env = runtime_.FindObjectOfType<RenderEnvironment>(); env && env->Enabled()) {
    settings.occlusion = std::clamp(env->ambientOcclusion, 0.0f, 1.0f);
    settings.ambient = {env->ambient.r, env->ambient.g, env->ambient.b};
  }
  if (lamps.empty() && settings.occlusion <= 0 && glm::dot(settings.sunDirection, settings.sunDirection) == 0) return;
  std::vector<Occluders::Triangle> triangles, nearShadowing;
  for (const StaticUnit& b : *units) {
    if (!Casts(b.look)) continue;
    const auto& v = b.mesh->Vertices();
    const auto& idx = b.mesh->Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const Occluders::Triangle t{v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position};
      triangles.push_back(t);
      const Bounds box{glm::min(t.a, glm::min(t.b, t.c)), glm::max(t.a, glm::max(t.b, t.c))};
      if (std::any_of(shadowing.begin(), shadowing.end(), [&](const LightData& l) { return Reaches(l, box); }))
        nearShadowing.push_back(t);
    }
  }
  if (!shadowing.empty()) batches_->nearShadowingLamps = std::make_unique<Occluders>(std::move(nearShadowing));
  // Read from the cache after the walls round the moving-shadow lamps: those are not in the file.
  uint64_t key = 0;
  std::filesystem::path file;
  if (!options_.bakeCache.empty()) {
    key = LightBakeKey(*units, lamps, settings);
    file = options_.bakeCache / LightBakeFileName(key);
    std::string error;
    if (std::filesystem::exists(file)) {
      if (ReadLightBake(file, key, units, &error)) return;
      Log::Warning("Light bake " + file.string() + " is refused (" + error + "); baking again");
    }
  }
  const Occluders occluders(std::move(triangles));
  // Each batch alone, on as many threads as the machine has, all read-only but their own batch.
  std::atomic<size_t> next = 0;
  auto work = [&] {
    for (size_t i = next++; i < units->size(); i = next++) {
      StaticUnit& b = (*units)[i];
      if (!TakesBake(b)) continue;
      b.mesh = BakeLight(*b.mesh, lamps, occluders, settings);
      b.baked = true;
    }
  };
  std::vector<std::thread> helpers(std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1);
  for (std::thread& t : helpers) t = std::thread(work);
  work();
  for (std::thread& t : helpers) t.join();
  std::string error;
  if (!file.empty() && !WriteLightBake(file, key, *units, &error))
    Log::Warning("Light bake not kept (" + error + "); the next start bakes again");
}

void RenderService::RenderCameras() {
  const auto cameras = Camera::Active(runtime_);
  drawsThisFrame_ = renderer_ && (drawing_ || CapturePending());
  if (!drawsThisFrame_) {
    for (Camera* c : cameras) RunAfterRender(*c);
    return;
  }
  painter_.SetScreenSize(renderer_->ScreenSize());
  UpdateStaticBatches();

  FrameUniforms base;
  if (auto* env = runtime_.FindObjectOfType<RenderEnvironment>(); env && env->Enabled()) {
    base.toneMap = env->toneMapping;
    base.exposure = env->exposure;
    base.ambient = {env->ambient.r, env->ambient.g, env->ambient.b};
    base.fogMode = env->fog;
    base.fogColor = {env->fogColor.r, env->fogColor.g, env->fogColor.b};
    base.fogStart = env->fogStart;
    base.fogEnd = env->fogEnd;
    base.fogDensity = env->fogDensity;
  }
  std::vector<Light*> lights;
  for (Light* l : runtime_.FindObjectsOfType<Light>())
    if (Draws(*l)) lights.push_back(l);
  // Past a draw's limit, the sun and the brightest lamps that reach it win.
  std::stable_sort(lights.begin(), lights.end(), [](const Light* a, const Light* b) {
    const bool ad = a->type == LightType::Directional, bd = b->type == LightType::Directional;
    return ad != bd ? ad : a->intensity > b->intensity;
  });
  base.lightCount = std::min(static_cast<int>(lights.size()), kMaxFrameLights);
  for (int i = 0; i < base.lightCount; ++i) base.lights[i] = lights[static_cast<size_t>(i)]->Data();
  lights.resize(static_cast<size_t>(base.lightCount));
  // The moving renderers once a frame, for the shadow maps and every camera.
  alone_.clear();
  batches_->rigid.Update(MovingRenderers(), &alone_);
  RenderShadows(lights, &base);
  // What the baked batches hold: the baked lamps, and the first baked sun (as the bake took it).
  bakedLights_ = 0;
  base.bakedSun = -1;
  for (int i = 0; i < base.lightCount; ++i) {
    const Light& l = *lights[static_cast<size_t>(i)];
    if (!l.bake) continue;
    if (l.type != LightType::Directional) bakedLights_ |= 1u << i;
    else if (base.bakedSun < 0) base.bakedSun = i, bakedLights_ |= 1u << i;
  }

  const bool screenCleared = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) {
    return !c->targetTexture && c->clear == CameraClear::Color;
  });
  const GpuHandle screen = SceneTarget();
  if (renderScale_ < 1 && !screen) return;  // the scaled image cannot be made (logged)
  sceneDrawn_ = screen != 0;
  if (!screenCleared) renderer_->BeginPass(screen, Color{0, 0, 0, 1}, true);
  for (Camera* c : cameras) {
    // A step after one camera may switch another off or destroy it.
    if (!Draws(*c)) continue;
    DrawCamera(*c, base);
    RunAfterRender(*c);
  }
}

void RenderService::DrawCamera(Camera& camera, const FrameUniforms& base) {
  Renderer& r = *renderer_;
  const GpuHandle target = camera.targetTexture ? camera.targetTexture->Target() : scene_ ? scene_->Target() : 0;
  if (camera.targetTexture && !target) return;
  std::optional<Color> clearColor;
  if (camera.clear == CameraClear::Color) clearColor = camera.clearColor;
  r.BeginPass(target, clearColor, camera.clear != CameraClear::Nothing);

  FrameUniforms frame = base;
  frame.view = camera.View();
  frame.projection = camera.Projection(camera.Aspect());
  frame.cameraPosition = camera.transform().Position();
  r.SetFrame(frame);
  auto sees = [&camera](int layer) { return (camera.cullingMask >> layer) & 1u; };
  const Frustum frustum(frame.projection * frame.view);

  // Opaque draws nearest first, so that the depth test spares the pixels they cover from shading
  // again; blended ones furthest first, as blending needs.
  std::vector<QueuedDraw> opaque, blended;
  auto add = [&](const Material& mat, const Mesh& mesh, const Mat4& model, const Bounds& world, bool baked) {
    if (!frustum.Sees(world)) return;
    DrawParams p = ParamsOf(mat);
    p.model = model;
    p.baked = baked && p.lit;
    if (p.lit) p.lightMask = LightMaskFor(frame.lights, frame.lightCount, world) & (baked ? ~bakedLights_ : ~0u);
    const float d = Distance(world.Center(), frame.cameraPosition);
    (mat.blend == Blend::Opaque ? opaque : blended).push_back({d, mesh.Gpu(), p});
  };
  // The moving shadow's reach rides along as one more light, so that the cells it falls on are
  // runs of their own and only their pixels pay for it.
  std::vector<LightData> runLights(frame.lights, frame.lights + frame.lightCount);
  uint32_t shadowed = 0;
  if (movingReach_ && frame.movingShadow.map && frame.lightCount < 32) {
    shadowed = 1u << frame.lightCount;
    runLights.push_back(*movingReach_);
  }
  std::vector<BatchRun> runs;
  std::vector<QueuedDepth> depth;
  for (const StaticBatch& b : batches_->list) {
    if (!sees(b.layer)) continue;
    RunsToDraw(b, runLights.data(), static_cast<int>(runLights.size()), (b.baked ? ~bakedLights_ : ~0u) | shadowed,
               frustum, frame.cameraPosition, &runs);
    if (!runs.empty() && b.material->blend == Blend::Opaque) {
      const uint32_t first = runs.front().firstIndex, end = runs.back().firstIndex + runs.back().indexCount;
      const float nearest = std::min_element(runs.begin(), runs.end(), [](const BatchRun& x, const BatchRun& y) {
                              return x.distance < y.distance;
                            })->distance;
      depth.push_back({nearest, b.mesh->Gpu(), first, end - first, !b.material->doubleSided});
    }
    for (const BatchRun& run : runs) {
      DrawParams p = ParamsOf(*b.material);
      p.baked = b.baked && p.lit;
      p.movingShadow = p.baked && b.material->blend == Blend::Opaque && (run.lightMask & shadowed);
      if (p.lit) p.lightMask = run.lightMask & ~shadowed;
      p.firstIndex = run.firstIndex;
      p.indexCount = run.indexCount;
      (b.material->blend == Blend::Opaque ? opaque : blended).push_back({run.distance, b.mesh->Gpu(), p});
    }
  }
  // A rigid group as runs of the stretches seen that the same lamps reach, each lit only by those.
  batches_->rigid.ForEach([&](const RigidGroups::Group& g) {
    if (!sees(g.layer)) return;
    RunsToDraw(g.seenAll, g.seenBoxes, g.starts, static_cast<uint32_t>(g.mesh->IndexCount()), frame.lights,
               g.look->lit ? frame.lightCount : 0, ~0u, frustum, frame.cameraPosition, &runs);
    for (const BatchRun& run : runs) {
      DrawParams p = ParamsOf(*g.look);
      p.model = g.model;
      if (p.lit) p.lightMask = run.lightMask;
      p.firstIndex = run.firstIndex;
      p.indexCount = run.indexCount;
      opaque.push_back({run.distance, g.mesh->Gpu(), p});
    }
  });
  for (MeshRenderer* m : alone_) {
    // A step after an earlier camera may have switched it off.
    if (!Draws(*m) || !sees(m->gameObject().Layer())) continue;
    const Mat4 model = m->transform().LocalToWorld();
    add(*m->DrawnMaterial(), *m->mesh, model, MeshBounds(*m->mesh).Transformed(model), false);
  }
  std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  std::stable_sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) { return a.distance > b.distance; });
  // The static geometry's depth first: most of a view's pixels are walls, floors and the lawn, and
  // a software rasteriser then shades only the surface seen at each, once.
  std::stable_sort(depth.begin(), depth.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  if (!depth.empty()) {
    r.BeginDepthPrepass(frame.projection * frame.view);
    for (const QueuedDepth& d : depth) r.DrawDepth(d.mesh, Mat4(1), d.cull, d.firstIndex, d.indexCount);
    r.EndDepthPrepass();
  }
  for (const QueuedDraw& d : opaque) r.Draw(d.mesh, d.params);
  for (const QueuedDraw& d : blended) r.Draw(d.mesh, d.params);


  const Vec3 right = camera.transform().Right(), up = camera.transform().Up();
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (ParticleEmitter* e : runtime_.FindObjectsOfType<ParticleEmitter>()) {
    if (!Draws(*e) || e->Particles().empty() || !sees(e->gameObject().Layer())) continue;
    vertices.clear();
    indices.clear();
    for (const ParticleEmitter::Particle& p : e->Particles()) {
      const float s = e->SizeOf(p) / 2;
      const Color c = e->ColorOf(p);
      AddBillboard(p.position, right * s, up * s, {c.r, c.g, c.b, c.a}, &vertices, &indices);
    }
    DrawParams p;
    p.lit = false;
    p.blend = e->additive ? Blend::Additive : Blend::Alpha;
    p.depthWrite = false;
    p.cull = false;
    p.texture = ParticleTexture()->Gpu();
    r.DrawStream(vertices, indices, p);
  }
  DrawGlows(camera, frame.cameraPosition);
}

void RenderService::DrawGlows(Camera& camera, Vec3 eye) {
  const Vec3 right = camera.transform().Right(), up = camera.transform().Up();
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (Glow* g : runtime_.FindObjectsOfType<Glow>()) {
    if (!Draws(*g) || !((camera.cullingMask >> g->gameObject().Layer()) & 1u)) continue;
    const Vec3 at = g->transform().Position();
    const float distance = Distance(at, eye), s = g->size / 2;
    if (distance < 0.01f) continue;
    const Vec3 centre = at + (eye - at) / distance * std::min(s, distance / 2);
    const Vec4 col{g->color.r * g->color.a, g->color.g * g->color.a, g->color.b * g->color.a, 1};
    AddBillboard(centre, right * s, up * s, col, &vertices, &indices);
  }
  if (indices.empty()) return;
  DrawParams p;
  p.lit = false;
  p.blend = Blend::Additive;
  p.depthWrite = false;
  p.cull = false;
  p.texture = ParticleTexture()->Gpu();
  renderer_->DrawStream(vertices, indices, p);
}

// The shadow maps of this frame: the first directional light with shadows, the moving lamp with
// shadows nearest the main camera, drawn from the casters they can see, and the map of moving
// things for the baked lamp nearest the camera that has some in its reach.
void RenderService::RenderShadows(const std::vector<Light*>& lights, FrameUniforms* frame) {
  const Camera* main = Camera::Main(runtime_);
  movingReach_.reset();
  frame->sunShadow = frame->lampShadow = frame->movingShadow = {};
  if (!main) return;
  int sun = -1, lamp = -1;
  float nearest = 0;
  // A lamp whose reach is out of view lights nothing drawn: its map would be drawn for nothing.
  const Frustum seen(main->Projection(main->Aspect()) * main->View());
  for (size_t i = 0; i < lights.size(); ++i) {
    const Light& l = *lights[i];
    if (!l.shadows) continue;
    if (l.type == LightType::Directional) {
      if (sun < 0) sun = static_cast<int>(i);
    } else if (!l.bake) {
      const LightData& data = frame->lights[i];
      if (!seen.Sees({data.position - Vec3(data.range), data.position + Vec3(data.range)})) continue;
      const float d = Distance(l.transform().Position(), main->transform().Position()) - l.range;
      if (lamp < 0 || d < nearest) lamp = static_cast<int>(i), nearest = d;
    }
  }
  const LightData* held = lamp >= 0 ? &frame->lights[lamp] : nullptr;
  const std::vector<ShadowCaster> moving = MovingCasters(held);
  RenderMovingShadow(lights, moving, *main, frame);
  if (sun < 0 && lamp < 0) return;
  std::vector<ShadowCaster> casters;
  for (const StaticBatch& b : batches_->casters) casters.push_back({b.mesh->Gpu(), Mat4(1), b.bounds, &b});
  casters.insert(casters.end(), moving.begin(), moving.end());
  const ShadowView view{.position = main->transform().Position(),
                        .forward = main->transform().Forward(),
                        .fieldOfView = main->fieldOfView,
                        .aspect = main->Aspect()};
  shadows_.Render(*renderer_, view, casters, sun, lamp, frame);
}

// The renderers drawn on their own or in rigid groups: all but the static ones in batches.
std::vector<MeshRenderer*> RenderService::MovingRenderers() {
  std::vector<MeshRenderer*> moving;
  for (MeshRenderer* m : runtime_.FindObjectsOfType<MeshRenderer>()) {
    if (!m->DrawnMaterial() || !m->mesh || !Draws(*m)) continue;
    if (m->isStatic && !m->HasMaterialInstance()) continue;  // drawn in a batch
    moving.push_back(m);
  }
  return moving;
}

// Opaque lit things that move, which shadow every lamp that has a map: a rigid group a parent's
// stretch at a time, unless the held lamp is among that stretch's parts. What is round the held lamp (its
// housing, the hand) is left out, or it would hide all of the lamp's light.
std::vector<ShadowCaster> RenderService::MovingCasters(const LightData* held) {
  std::vector<ShadowCaster> casters;
  auto cast = [&](const Mesh& mesh, const Mat4& model) {
    const Bounds bounds = MeshBounds(mesh).Transformed(model);
    if (!held || !AroundLamp(bounds, *held)) casters.push_back({mesh.Gpu(), model, bounds});
  };
  // A group casts stretch by stretch: each parent's parts where they are, as if drawn alone.
  batches_->rigid.ForEach([&](const RigidGroups::Group& g) {
    if (!Casts(*g.look)) return;
    for (size_t i = 0; i < g.starts.size(); ++i) {
      const Bounds& bounds = g.seenBoxes[i];
      const uint32_t end = i + 1 < g.starts.size() ? g.starts[i + 1] : static_cast<uint32_t>(g.mesh->IndexCount());
      if (!held || !AroundLamp(bounds, *held)) {
        casters.push_back({g.mesh->Gpu(), g.model, bounds, nullptr, g.starts[i], end - g.starts[i]});
        continue;
      }
      const size_t last = i + 1 < g.firstParts.size() ? g.firstParts[i + 1] : g.parts.size();
      for (size_t k = g.firstParts[i]; k < last; ++k) cast(*std::get<1>(g.parts[k]), g.model * std::get<3>(g.parts[k]));
    }
  });
  for (MeshRenderer* m : alone_)
    if (Casts(*m->DrawnMaterial())) cast(*m->mesh, m->transform().LocalToWorld());
  return casters;
}

// The housing and the hand round a lamp would hide all of its light.
bool RenderService::AroundLamp(const Bounds& bounds, const LightData& lamp) {
  return glm::length(glm::clamp(lamp.position, bounds.min, bounds.max) - lamp.position) < kLampHousing;
}

// Of the baked lamps whose light moving things keep off baked surfaces, the one nearest the camera
// whose reach the camera sees with a moving thing in it gets this frame's map of those things.
void RenderService::RenderMovingShadow(const std::vector<Light*>& lights, std::span<const ShadowCaster> moving,
                                       const Camera& main, FrameUniforms* frame) {
  if (shadows_.Quality() != ShadowQuality::High) return;
  const Vec3 eye = main.transform().Position();
  const Frustum seen(main.Projection(main.Aspect()) * main.View());
  int best = -1;
  float nearest = 0;
  std::vector<ShadowCaster> reached, bestReached;
  for (size_t i = 0; i < lights.size(); ++i) {
    const Light& l = *lights[i];
    if (!l.bake || !l.shadows || !l.movingShadows || l.type == LightType::Directional) continue;
    const LightData& d = frame->lights[i];
    const Bounds reach{d.position - Vec3(d.range), d.position + Vec3(d.range)};
    const float distance = Distance(d.position, eye);
    if ((best >= 0 && distance >= nearest) || !seen.Sees(reach)) continue;
    reached.clear();
    const Occluders* walls = batches_->nearShadowingLamps.get();
    for (const ShadowCaster& c : moving)
      if (Reaches(d, c.bounds) && !AroundLamp(c.bounds, d) && !(walls && walls->Blocked(d.position, c.bounds.Center())))
        reached.push_back(c);
    if (reached.empty()) continue;
    best = static_cast<int>(i);
    nearest = distance;
    std::swap(reached, bestReached);
  }
  if (best < 0) return;
  if (auto cone = shadows_.RenderMoving(*renderer_, bestReached, best, frame))
    movingReach_ = cone->Reach(frame->lights[best]);
}

void RenderService::RunAfterRender(Camera& camera) {
  std::vector<Component*> components;
  for (const auto& c : camera.gameObject().Components()) components.push_back(c.get());
  for (Component* c : components)
    if (c->IsAlive() && c->IsActiveAndEnabled()) c->OnAfterRender();
}

void RenderService::FinishFrame() {
  std::string path = std::move(capturePath_);
  CaptureDone done = std::move(captureDone_);
  capturePath_.clear();
  captureDone_ = nullptr;
  auto report = [&](bool ok, const std::string& why) {
    if (!ok) Log::Error("Frame capture to " + path + " failed: " + why);
    if (done) done(ok, why);
  };
  if (!renderer_ || !drawsThisFrame_) {
    painter_.Discard();
    if (!renderer_ && !path.empty()) report(false, "no frames are drawn (rendering is off)");
    if (renderer_ && !path.empty()) {  // asked for after this frame's cameras: the next one is drawn
      capturePath_ = std::move(path);
      captureDone_ = std::move(done);
    }
    return;
  }
  renderer_->BeginPass(0, std::nullopt, false);
  StretchScene();
  painter_.Flush(*renderer_);
  if (!path.empty()) {
    const Vec2 size = renderer_->ScreenSize();
    auto image = renderer_->ReadPixels(0, {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    std::string why;
    if (!image) report(false, "the frame cannot be read back");
    else if (!WritePngFile(*image, path, &why)) report(false, why);
    else report(true, "");
  }
  lastStats_ = renderer_->Stats();
  renderer_->ResetStats();
  renderer_->Present();
}

}  // namespace hh
