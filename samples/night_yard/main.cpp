// night_yard: the render module in one small scene. A foggy yard at night under a blue moon, crates
// and walls merged into static batches, a lamp post, a flashlight, a brazier's fire and smoke, and
// a 2D panel with text on top.
//
//   sample_night_yard                      a window; close it or wait --seconds
//   sample_night_yard --offscreen --out night_yard.png   no display; writes one frame
#include "engine/context/engine.h"
#include "engine/platform/log.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_service.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

using namespace hh;

namespace {

// Makes one prop from a mesh and a material that other props may share. Props are static unless
// the caller passes false, so anything meant to move or change must say so.
GameObject* Place(Runtime& rt, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vec3 position,
                  Vec3 euler = {0, 0, 0}, bool isStatic = true) {
  GameObject* o = rt.CreateObject("Prop");
  o->transform().localPosition = position;
  o->transform().SetLocalEulerAngles(euler);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->sharedMaterial = material;
  r->isStatic = isStatic;
  return o;
}

void BuildYard(Runtime& rt) {
  // Used for both the fog and the camera's clear colour, so distant props fade into the background
  // instead of standing out against it. Change the two together.
  const Color fog{0.035f, 0.045f, 0.085f, 1};
  auto* env = rt.CreateObject("Environment")->AddComponent<RenderEnvironment>();
  env->ambient = {0.13f, 0.15f, 0.25f, 1};
  env->fog = FogMode::Exponential;
  env->fogColor = fog;
  env->fogDensity = 0.05f;

  GameObject* cam = rt.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  // The eye is 1.7 above the ground plane at y 0. It stands at z -7, while the props lie between z
  // 2 and z 16.
  cam->transform().localPosition = {0, 1.7f, -7};
  cam->transform().SetLocalEulerAngles({5, 10, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->clearColor = fog;
  camera->fieldOfView = 62;

  auto* moon = rt.CreateObject("Moon")->AddComponent<Light>();
  // Only the rotation is set; the moon keeps the light's default type and position, unlike the
  // lamp, the flashlight and the fire.
  moon->transform().SetLocalEulerAngles({50, -30, 0});
  moon->color = {0.55f, 0.65f, 1, 1};
  moon->intensity = 0.7f;

  auto ground = Material::Make({0.16f, 0.18f, 0.2f, 1});
  auto crate = Material::Make({0.45f, 0.3f, 0.17f, 1});
  auto wall = Material::Make({0.32f, 0.33f, 0.38f, 1});
  auto metal = Material::Make({0.2f, 0.21f, 0.24f, 1});
  auto bulb = Material::Make({1, 0.85f, 0.55f, 1});
  bulb->emissive = {1, 0.8f, 0.45f, 1};
  // Unlit, so the bulb shows its own bright colour whatever light falls on it. The light it seems
  // to give comes from the separate Lamp object.
  bulb->lit = false;

  Place(rt, Shapes::Plane({80, 80}), ground, {0, 0, 10});
  auto box = Shapes::Box();
  // Crates at y 1.5 form a second layer, one unit above those at 0.5: the third rests over the
  // first two, and the eighth over the seventh.
  const Vec3 crates[] = {{-2.5f, 0.5f, 2}, {-1.4f, 0.5f, 2.3f}, {-2, 1.5f, 2.1f}, {3, 0.5f, 4}, {3.2f, 0.5f, 5.2f},
                         {-4, 0.5f, 7},    {1.5f, 0.5f, 9},     {1.6f, 1.5f, 9.1f}, {-1, 0.5f, 12}};
  // Each crate is turned 23 degrees further than the one before, so the shared mesh does not look
  // repeated: the fourth (i = 3) gets 69, the ninth 184.
  for (int i = 0; i < static_cast<int>(std::size(crates)); ++i) Place(rt, box, crate, crates[i], {0, i * 23.0f, 0});
  // A wall 3 high is centred at y 1.5 to stand on the ground. The back wall spans x -6 to 6 at z
  // 16; the side walls, turned by 90 degrees, run from z 4 to 16 and so meet its ends.
  auto wallMesh = Shapes::Box({12, 3, 0.4f});
  Place(rt, wallMesh, wall, {0, 1.5f, 16});
  Place(rt, wallMesh, wall, {-6, 1.5f, 10}, {0, 90, 0});
  Place(rt, wallMesh, wall, {6, 1.5f, 10}, {0, 90, 0});
  // The height of the centre is half the height of the shape here too: 0.9 for 1.8, and 0.5 for
  // the cone's 1.0.
  Place(rt, Shapes::Capsule(0.35f, 1.8f), metal, {2.2f, 0.9f, 6.5f});
  Place(rt, Shapes::Cone(0.5f, 1.0f), metal, {-3, 0.5f, 4.5f});

  // The lamp post: pole, bulb, and its light.
  Place(rt, Shapes::Cylinder(0.08f, 3.2f), metal, {-1.2f, 1.6f, 6});
  // Centred just above the top of the pole, which is at 3.2. The last argument keeps the bulb out
  // of the static props.
  Place(rt, Shapes::Sphere(0.18f), bulb, {-1.2f, 3.25f, 6}, {0, 0, 0}, false);
  auto* lamp = rt.CreateObject("Lamp")->AddComponent<Light>();
  lamp->transform().localPosition = {-1.2f, 3.0f, 6};
  lamp->type = LightType::Point;
  lamp->color = {1, 0.75f, 0.45f, 1};
  lamp->intensity = 5;
  lamp->range = 11;

  // The player's flashlight, slightly to the right of the eye.
  GameObject* torch = rt.CreateObject("Flashlight", cam);
  // The flashlight is a child of the camera, so its offset and angles are relative to the view and
  // follow it.
  torch->transform().localPosition = {0.3f, -0.2f, 0};
  torch->transform().SetLocalEulerAngles({2, -4, 0});
  auto* flashlight = torch->AddComponent<Light>();
  flashlight->type = LightType::Spot;
  flashlight->color = {1, 0.96f, 0.85f, 1};
  flashlight->intensity = 3.5f;
  flashlight->range = 18;
  flashlight->spotAngle = 34;

  // A brazier with fire, smoke and sparks.
  Place(rt, Shapes::Cylinder(0.45f, 0.6f), metal, {2.5f, 0.3f, 2.5f});
  auto* fireLight = rt.CreateObject("FireLight")->AddComponent<Light>();
  fireLight->transform().localPosition = {2.5f, 1.1f, 2.5f};
  fireLight->type = LightType::Point;
  fireLight->color = {1, 0.5f, 0.15f, 1};
  fireLight->intensity = 4;
  fireLight->range = 7;
  // Paired by index with the heights below, so keep both in the same order. The brazier's top is
  // at 0.6, so fire starts at 0.65, sparks at 0.7 and smoke above them at 1.2.
  const ParticlePreset presets[] = {ParticlePreset::Smoke, ParticlePreset::Fire, ParticlePreset::Sparks};
  const float heights[] = {1.2f, 0.65f, 0.7f};
  for (int i = 0; i < 3; ++i) {
    GameObject* o = rt.CreateObject("Brazier");
    o->transform().localPosition = {2.5f, heights[i], 2.5f};
    o->AddComponent<ParticleEmitter>()->ApplyPreset(presets[i]);
  }
}

// Runs as an overlay hook, so the panel is laid out again from the current screen size each time.
void DrawPanel(Runtime& rt) {
  Painter2D& p = rt.render().Painter();
  const Vec2 s = p.ScreenSize();
  // At a height of 1080, k is 1.5 and the margin of 24 becomes 36 pixels. The width does not
  // affect the scale.
  const float k = s.y / 720;  // layout was drawn for 720 pixels high
  p.FillRect({24 * k, 24 * k, 430 * k, 118 * k}, {0.02f, 0.03f, 0.06f, 0.72f});
  p.FillRect({24 * k, 24 * k, 6 * k, 118 * k}, {0.95f, 0.7f, 0.3f, 1});
  p.DrawText("HUSHHOUSE", {48 * k, 36 * k, 400 * k, 40 * k}, {.size = 34 * k, .color = {0.95f, 0.9f, 0.8f, 1}, .bold = true});
  p.DrawText("Find the camera and photograph the intruder before the lamps go out.",
             {48 * k, 80 * k, 390 * k, 60 * k}, {.size = 19 * k, .color = {0.7f, 0.75f, 0.85f, 1}});
  // Starting 200 from the right edge with a width of 176 leaves 24, the same margin as on the
  // left.
  p.DrawText("01:19", {s.x - 200 * k, 24 * k, 176 * k, 50 * k},
             {.size = 40 * k, .color = {1, 0.3f, 0.25f, 1}, .align = TextAlign::Right, .bold = true});
  // The reticle.
  p.FillRect({s.x / 2 - 3 * k, s.y / 2 - 3 * k, 6 * k, 6 * k}, {1, 1, 1, 0.9f});
}

}  // namespace

// Exit status is 2 for bad arguments, 1 when rendering cannot start or the capture fails, and 0
// otherwise.
int main(int argc, char** argv) {
  bool offscreen = false;
  std::string out;
  // Zero means no limit for the window and 1.5 s for an offscreen run. Text that atof cannot read
  // also gives 0.
  double seconds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that needs a value but comes last fails its test and ends in the usage message.
    if (a == "--offscreen") offscreen = true;
    else if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else {
      SDL_Log("usage: sample_night_yard [--offscreen] [--out FILE.png] [--seconds S]");
      return 2;
    }
  }
  Engine engine;
  Runtime& rt = engine.runtime();
  std::string error;
  if (!rt.render().Start({.mode = offscreen ? RenderMode::Offscreen : RenderMode::Window}, &error)) {
    Log::Error("cannot render: " + error);
    return 1;
  }
  BuildYard(rt);
  rt.AddHook(Stage::Overlay, [&rt] { DrawPanel(rt); });

  if (offscreen) {
    rt.RunFor(seconds > 0 ? seconds : 1.5);  // let fire and smoke build up
  } else {
    // Only the window run is tied to real time; the offscreen run keeps the runtime's own clock.
    rt.SetClock(std::make_shared<WallClock>(engine.platform()));
    bool running = true;
    // The deadline is in milliseconds, so 2.5 s adds 2500 to the current ticks; 0 stands for no
    // deadline.
    const Uint64 end = seconds > 0 ? SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000) : 0;
    while (running && (end == 0 || SDL_GetTicks64() < end)) {
      SDL_Event e;
      // Empties the event queue before each frame. After a quit event one more frame still runs
      // before the loop ends.
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) running = false;
      rt.RunFrame();
    }
  }
  int status = 0;
  if (!out.empty()) {
    // The capture must be requested before the frame it is to record, which is the extra one run
    // next. The callback turns a failed write into exit status 1.
    rt.render().CaptureNextFrame(out, [&status](bool ok, const std::string&) { status = ok ? 0 : 1; });
    rt.RunFrame();
    if (status == 0) Log::Info("wrote " + out);
  }
  // Read before Stop, while the renderer is still running. With --out these are the figures of the
  // captured frame.
  const RenderStats stats = rt.render().LastFrameStats();
  Log::Info("draw calls " + std::to_string(stats.drawCalls) + ", triangles " + std::to_string(stats.triangles));
  rt.render().Stop();
  return status;
}
