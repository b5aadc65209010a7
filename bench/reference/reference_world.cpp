/*
 * Builds a scene whose motion depends on frame counts and game time, with no random input, so runs
 * can be compared. The static floor and crates go in first and are baked into the navigation mesh;
 * the movers, trigger zones and labels follow. Small components then keep the scene busy: one asks
 * for paths, one pushes the character controller, one rewrites the labels, and the zones add to a
 * shared count. The drawn variant adds renderers, a camera and lights on top of the same
 * colliders.
 */
#include "bench/reference/reference_world.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace hh::bench {
namespace {

// One count for the whole process: the zones all add to it, and each build sets it back to 0.
int triggerEntries = 0;

class TriggerCounter : public Component {
 public:
  // Counts entries, not distinct visitors, so a body that leaves a zone and comes back counts
  // twice.
  void OnTriggerEnter(Collider&) override { ++triggerEntries; }
};

// Walks the four corners in turn, asking for a fresh path every second and at each corner.
class Patrol : public Component {
 public:
  static constexpr std::array<Vec3, 4> kWaypoints{Vec3{-20, 0, -20}, Vec3{20, 0, -20}, Vec3{20, 0, 20},
                                                  Vec3{-20, 0, 20}};
  static constexpr float kReached = 1.0f;  // world units

  void OnStart() override {
    agent_ = gameObject().GetComponent<NavAgent>();
    AskForPath();
    // The first repeat comes after a second, because OnStart has already asked for a path itself.
    InvokeRepeating(&Patrol::AskForPath, 1.0f, 1.0f);
  }
  void OnUpdate() override {
    const Vec3 p = transform().Position(), w = kWaypoints[next_];
    // Distance is measured on the ground plane only, so the agent's height cannot keep it from
    // reaching a corner.
    if (std::hypot(p.x - w.x, p.z - w.z) > kReached) return;
    // Advance before asking, since AskForPath reads next_; after corner 3 it wraps to corner 0.
    next_ = (next_ + 1) % kWaypoints.size();
    AskForPath();
  }
  void AskForPath() { agent_->SetDestination(kWaypoints[next_]); }

 private:
  NavAgent* agent_ = nullptr;
  size_t next_ = 1;  // it starts on the first corner
};

// At frame n the velocity is 3 * (cos 0.01n, -1, sin 0.01n) m/s: a circle, pressed to the floor.
class CircleWalker : public Component {
 public:
  void OnUpdate() override {
    // The angle follows the frame count while the distance follows the frame time. At 60 frames a
    // second that is 0.05 m and 0.01 rad a frame, a circle of about 5 m radius if nothing is in
    // the way, closed in about 628 frames.
    const float a = 0.01f * static_cast<float>(frame_++);
    controller_->Move(3.0f * Vec3(std::cos(a), -1.0f, std::sin(a)) * time().Delta());
  }
  // Set by the builder before the first update; OnUpdate uses it without a check.
  CharacterController* controller_ = nullptr;

 private:
  int frame_ = 0;
};

// Six labels showing the elapsed game time as "mm:ss", all rewritten every frame.
class ClockLabels : public Component {
 public:
  void OnUpdate() override {
    const int seconds = static_cast<int>(time().Now());
    char text[16];
    // Minutes wrap at 100 to keep two digits: 50 s gives 00:50, and 6005 s gives 00:05 again.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 100, seconds % 60);
    for (Text* label : labels_) label->text = text;
  }
  std::vector<Text*> labels_;
};

// A renderer with one shared material per colour, so the static boxes merge into one draw.
void Draw(GameObject* o, const std::shared_ptr<Mesh>& mesh, Color color, bool isStatic) {
  // The map lives as long as the process, so later scenes reuse the same materials, and changing
  // one changes every object of that colour. Only exactly equal colour values share an entry.
  static std::map<std::array<float, 4>, std::shared_ptr<Material>> looks;
  // A colour seen for the first time gets an empty entry here, which the next line fills.
  auto& material = looks[{color.r, color.g, color.b, color.a}];
  if (!material) material = Material::Make(color);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->sharedMaterial = material;
  r->isStatic = isStatic;
}

const std::shared_ptr<Mesh>& BoxMesh() {
  static const std::shared_ptr<Mesh> box = Shapes::Box();
  return box;
}

GameObject* Box(Runtime& rt, const char* name, Vec3 position, Vec3 size, bool drawn, Color color, bool isStatic) {
  GameObject* o = rt.CreateObject(name);
  o->transform().localPosition = position;
  o->transform().localScale = size;  // unit collider and mesh, so both variants simulate alike
  o->AddComponent<BoxCollider>()->isStatic = isStatic;
  if (drawn) Draw(o, BoxMesh(), color, isStatic);
  return o;
}

void AddCameraAndLights(Runtime& rt) {
  GameObject* cam = rt.CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->transform().localPosition = {0, 22, -42};
  cam->transform().LookAt({0, 0, -4});
  cam->AddComponent<Camera>();
  rt.CreateObject("Sun")->AddComponent<Light>()->transform().SetLocalEulerAngles({50, 30, 0});
  auto* lamp = rt.CreateObject("Lamp")->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->range = 15;
  lamp->transform().localPosition = {0, 4, 0};
  auto* env = rt.CreateObject("Environment")->AddComponent<RenderEnvironment>();
  env->fog = FogMode::Linear;
  env->fogStart = 20;
  env->fogEnd = 90;
}

void AddClock(Runtime& rt) {
  GameObject* canvas = rt.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* clock = canvas->AddComponent<ClockLabels>();
  for (int i = 0; i < 6; ++i) {
    GameObject* label = rt.CreateObject("Clock", canvas);
    auto* rect = label->AddComponent<RectTransform>();
    // Anchor and pivot use the same corner, so the positions below are plain offsets from it: 40,
    // 340 and so on up to 1540, leaving 80 between labels 220 wide.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->sizeDelta = {220, 70};
    rect->SetAnchoredPosition({40.0f + 300.0f * static_cast<float>(i), -40});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 48;
    clock->labels_.push_back(text);
  }
}

}  // namespace

int ReferenceTriggerEntries() { return triggerEntries; }

bool BuildReferenceScene(Runtime& rt, bool drawn, std::string* error, int scale) {
  triggerEntries = 0;
  rt.time().SetFixedDelta(kReferenceFixedSeconds);
  // The plot grows by `scale` along each side with the crates as dense as at scale 1.
  const float side = 60.0f * static_cast<float>(scale);
  // At scale 1 this is 20 x 15 = 300 crates. Both counts grow with scale, so scale 2 gives 40 x 30
  // = 1,200.
  const int columns = 20 * scale, rows = 15 * scale;
  Box(rt, "Floor", {0, -0.5f, 0}, {side, 1, side}, drawn, {0.35f, 0.33f, 0.3f, 1}, true)
      ->GetComponent<BoxCollider>()->navWalkable = true;
  // Crates are 3 m apart in x and 3.6 m in z. At scale 1 the first stands at (-28.5, -25.8) and
  // the last at (28.5, 24.6), all resting on the floor's top at y = 0.
  for (int i = 0; i < columns * rows; ++i)
    Box(rt, "Crate", {static_cast<float>(i % columns) * 3 - side / 2 + 1.5f, 0.5f,
                  static_cast<float>(i / columns) * 3.6f - side / 2 + 4.2f},
        {0.8f, 1, 0.8f}, drawn, {0.6f, 0.45f, 0.3f, 1}, true);

  // Bake before anything moves: only the floor and the static boxes shape the mesh.
  NavBakeSettings settings;
  settings.agentRadius = 0.4f;
  NavBakeResult baked = NavMesh::BakeFromScene(rt.CurrentScene(), settings, {});
  // On failure the floor and crates stay in the runtime, so the caller should not go on with this
  // scene.
  if (!baked) {
    if (error) *error = baked.error;
    return false;
  }
  rt.nav().SetForCurrentScene(baked.mesh);

  // At scale 1 these drop at z = 0.5, into the gap between the crate rows at z = -0.6 and z = 3.
  for (int i = 0; i < 5; ++i)
    Box(rt, "Falling", {2.0f * static_cast<float>(i) - 4, 5, 0.5f}, {0.5f, 0.5f, 0.5f}, drawn, {0.8f, 0.2f, 0.2f, 1},
        false)->AddComponent<Rigidbody>();

  GameObject* guard = rt.CreateObject("Agent");
  // Starts on corner 0, which is why Patrol heads for corner 1 first.
  guard->transform().localPosition = Patrol::kWaypoints[0];
  auto* body = guard->AddComponent<CapsuleCollider>();
  body->radius = 0.4f;
  body->height = 1.8f;
  // Half the height, so the capsule's foot is at the object's origin, on the floor.
  body->center = {0, 0.9f, 0};
  auto* agent = guard->AddComponent<NavAgent>();
  agent->speed = 2;
  guard->AddComponent<Patrol>();

  GameObject* player = rt.CreateObject("Player");
  // Half the 1.2 m height plus 0.02 m, so the capsule starts just clear of the floor.
  player->transform().localPosition = {0, 0.62f, -4};
  auto* controller = player->AddComponent<CharacterController>();
  controller->radius = 0.3f;
  controller->height = 1.2f;
  controller->useGravity = false;  // the walk's own downward speed keeps it on the floor
  player->AddComponent<CircleWalker>()->controller_ = controller;

  for (int i = 0; i < 20; ++i) {
    GameObject* zone = rt.CreateObject("Zone");
    // A grid of 5 by 4, 8 m apart. Zone 7 falls in column 2, row 1, at x = 0 and z = -4, right
    // over the player's start.
    zone->transform().localPosition = {static_cast<float>(i % 5) * 8 - 16, 1, static_cast<float>(i / 5) * 8 - 12};
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->radius = 1.5f;
    sphere->isTrigger = true;
    zone->AddComponent<TriggerCounter>();
  }

  if (drawn) {
    // Capsule meshes are 1 x 2 x 1 at unit scale.
    GameObject* guardLook = rt.CreateObject("AgentMesh", guard);
    guardLook->transform().localPosition = {0, 0.9f, 0};
    // Scaled to match the collider: 0.8 wide for a radius of 0.4, and 0.9 x 2 = 1.8 high.
    guardLook->transform().localScale = {0.8f, 0.9f, 0.8f};
    const auto capsule = Shapes::Capsule(0.5f, 2.0f);
    Draw(guardLook, capsule, {0.2f, 0.3f, 0.8f, 1}, false);
    GameObject* playerLook = rt.CreateObject("PlayerMesh", player);
    playerLook->transform().localScale = {0.6f, 0.6f, 0.6f};
    Draw(playerLook, capsule, {0.2f, 0.8f, 0.3f, 1}, false);
    AddCameraAndLights(rt);
  }
  // Added in both variants, so the headless run also pays for rewriting the labels.
  AddClock(rt);
  return true;
}

}  // namespace hh::bench
