// One fixed physics step of a level-sized scene: 300 static boxes, 5 rigid bodies, 20 triggers and
// the walking player. Goal: 100 us or less.
#include "engine/context/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace hh;

GameObject* Box(Runtime& rt, Vec3 position, Vec3 size, bool trigger) {
  GameObject* o = rt.CreateObject("Box");
  o->transform().localPosition = position;
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return o;
}

void BM_PhysicsStep(benchmark::State& state) {
  Engine engine;
  Runtime& rt = engine.runtime();
  Box(rt, {0, -0.5f, 0}, {60, 1, 60}, false);
  // The boxes stand in rows of 19, 3 m apart, resting on the floor's top at y = 0: i = 20 gives
  // column 1, row 1, so x = -25 and z = -25.
  for (int i = 0; i < 299; ++i)
    Box(rt, {-28.0f + 3.0f * (i % 19), 0.75f, -28.0f + 3.0f * (i / 19)}, {1.2f, 1.5f, 1.2f}, false);
  // Trigger 9 is centred on x = 0, around the player's starting point, so the player begins inside
  // a zone.
  for (int i = 0; i < 20; ++i) Box(rt, {-27.0f + 3.0f * i, 1, 1.5f}, {1, 2, 1}, true);
  for (int i = 0; i < 5; ++i) {
    GameObject* o = rt.CreateObject("Body");
    o->transform().localPosition = {-25.5f + 3.0f * i, 3, -1.5f};
    o->AddComponent<SphereCollider>()->radius = 0.25f;
    o->AddComponent<Rigidbody>();
  }
  GameObject* player = rt.CreateObject("Player");
  player->transform().localPosition = {0, 1, 1.5f};
  auto* cc = player->AddComponent<CharacterController>();
  cc->radius = 0.4f;
  cc->height = 1.8f;
  // An untimed step first keeps any first-step work for the new objects out of the measurement.
  engine.physics().Step(0.02f);

  int frame = 0;
  for (auto _ : state) {
    // Each step turns by 0.05 rad and asks for 0.06 m, so an unobstructed path is a circle of
    // about 1.2 m radius, closed in about 126 steps.
    const float a = 0.05f * static_cast<float>(frame++);
    cc->Move({0.06f * std::cos(a), 0, 0.06f * std::sin(a)});
    engine.physics().Step(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
