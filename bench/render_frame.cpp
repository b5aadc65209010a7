// A whole rendered frame offscreen at 1280x720: 300 lit boxes (static, in five materials, and 20
// moving ones of their own), three lights, fog, a 2D panel with text. Reports frame time and draw calls,
// beside an empty frame (clear and swap only). The CPU column counts all the driver's threads.
#include "engine/context/engine.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_service.h"
#include "engine/render/surface_library.h"
#include "engine/render/surface_mapping.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace hh;

namespace {

// The engine's renderer drawing offscreen at 1280x720; false (the benchmark skipped) if it cannot.
bool StartOffscreen(Runtime& rt, benchmark::State& state) {
  std::string error;
  if (rt.render().Start({.mode = RenderMode::Offscreen, .width = 1280, .height = 720}, &error)) return true;
  state.SkipWithError(("offscreen rendering is unavailable: " + error).c_str());
  return false;
}

void BuildBoxes(Runtime& rt, bool moving) {
  GameObject* cam = rt.CreateObject("Camera");
  cam->transform().localPosition = {0, 8, -18};
  cam->transform().SetLocalEulerAngles({25, 0, 0});
  cam->AddComponent<Camera>();
  rt.CreateObject("Sun")->AddComponent<Light>()->transform().SetLocalEulerAngles({50, 30, 0});
  for (int i = 0; i < 2; ++i) {
    auto* lamp = rt.CreateObject("Lamp")->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->transform().localPosition = {i * 10.0f - 5, 3, 8};
  }
  auto* env = rt.CreateObject("Env")->AddComponent<RenderEnvironment>();
  env->fog = FogMode::Linear;
  auto box = Shapes::Box();
  std::shared_ptr<Material> materials[5];
  for (int m = 0; m < 5; ++m) materials[m] = Material::Make({0.3f + m * 0.1f, 0.4f, 0.5f, 1});
  for (int i = 0; i < 300; ++i) {
    GameObject* o = rt.CreateObject("Box");
    o->transform().localPosition = {(i % 20) * 1.5f - 14, 0.5f, (i / 20) * 1.5f};
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = box;
    r->sharedMaterial = materials[i % 5];
    r->isStatic = !(moving && i < 20);
  }
}

void DrawUi(Runtime& rt) {
  Painter2D& p = rt.render().Painter();
  p.FillRect({20, 20, 400, 100}, {0, 0, 0, 0.6f});
  p.DrawText("Objective: find the camera", {30, 30, 380, 80}, {.size = 24});
  p.DrawText("01:19", {1100, 20, 160, 50}, {.size = 40, .align = TextAlign::Right});
}

void RenderFrame(benchmark::State& state) {
  Engine engine;
  Runtime& rt = engine.runtime();
  if (!StartOffscreen(rt, state)) return;
  BuildBoxes(rt, state.range(0) != 0);
  rt.AddHook(Stage::Overlay, [&rt] { DrawUi(rt); });
  rt.Step();  // batches and uploads happen once
  for (auto _ : state) rt.Step();
  state.counters["draw_calls"] = rt.render().LastFrameStats().drawCalls;
  state.counters["triangles"] = rt.render().LastFrameStats().triangles;
}
BENCHMARK(RenderFrame)->ArgName("moving")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// What a surface picture costs a pixel: a floor and a wall filling the frame, lit by the sun and
// two lamps, in a plain colour, with the brick picture, and with the picture and its normal map.
void SurfaceFrame(benchmark::State& state) {
  Engine engine;
  Runtime& rt = engine.runtime();
  if (!StartOffscreen(rt, state)) return;
  GameObject* cam = rt.CreateObject("Camera");
  cam->transform().localPosition = {0, 1.6f, -6};
  cam->transform().SetLocalEulerAngles({15, 0, 0});
  cam->AddComponent<Camera>();
  rt.CreateObject("Sun")->AddComponent<Light>()->transform().SetLocalEulerAngles({50, 30, 0});
  for (int i = 0; i < 2; ++i) {
    auto* lamp = rt.CreateObject("Lamp")->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->transform().localPosition = {i * 6.0f - 3, 2.5f, 0};
  }
  const SurfaceLibrary::Surface brick = SurfaceLibrary::Find("brick");
  if (state.range(0) > 0 && !brick.albedo) {
    state.SkipWithError("the generated surface pictures are missing (build the textures target)");
    return;
  }
  auto material = Material::Make({0.8f, 0.8f, 0.8f, 1});
  if (state.range(0) > 0) material->texture = brick.albedo;
  if (state.range(0) > 1) material->normalMap = brick.normalMap;
  for (const auto& [position, size] : {std::pair(Vec3(0, -0.1f, 5), Vec3(30, 0.2f, 30)), std::pair(Vec3(0, 3, 8), Vec3(30, 6, 0.2f))}) {
    GameObject* o = rt.CreateObject("Surface");
    o->transform().localPosition = position;
    o->transform().localScale = size;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = WithSurfaceCoordinates(*Shapes::Box(), o->transform().LocalToWorld(), 1.2f);
    r->sharedMaterial = material;
    r->isStatic = true;
  }
  rt.Step();
  for (auto _ : state) rt.Step();
}
BENCHMARK(SurfaceFrame)->ArgName("surface")->Arg(0)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The driver's floor: a camera that only clears, and the swap. Whatever a drawn frame costs above
// this is in what it draws.
void EmptyFrame(benchmark::State& state) {
  Engine engine;
  Runtime& rt = engine.runtime();
  if (!StartOffscreen(rt, state)) return;
  rt.CreateObject("Camera")->AddComponent<Camera>();
  rt.Step();
  for (auto _ : state) rt.Step();
}
BENCHMARK(EmptyFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
