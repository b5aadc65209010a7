// A headless gameplay scene for the mechanics tests: the game manager with a level index, the level
// controller with player (head as child 0, hand under it), enemy and controls, the panels (level
// outcomes counted from the event stream) and the timer. Everything runs on the virtual clock.
#pragma once

#include "tests/support/process_scratch.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/TimerScript.h"
#include "game/gameplay/UIManager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

// Sets a designer field by its scene name through the component's field list.
template <class C, class T>
void SetField(C& component, std::string_view name, T value) {
  bool found = false;
  auto visit = [&](std::string_view field, auto& slot) {
    if constexpr (std::is_assignable_v<decltype(slot)&, T>) {
      if (field == name) {
        slot = value;
        found = true;
      }
    }
  };
  component.Fields(visit);
  ASSERT_TRUE(found) << "no field " << name;
}

class MechanicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process-wide preference store binds to the data directory on first use: keep it off the user's.
    hh::testing::UseProcessDataDir("hh-mechanics-tests");
    hh::Log::SetEcho(false);
    hh::testing::RenewEngine();
    completes = fails = 0;
    listener = hh::EventStream::AddListener([this](const hh::EventStream::Json& e) {
      if (e.value("type", "") != "outcome") return;
      (e.value("result", "") == "complete" ? completes : fails) += 1;
    });
    manager = rt.CreateObject("GameManager")->AddComponent<GameManager>();
    GameManager::instance = manager;
    level = rt.CreateObject("GamePlayHandler")->AddComponent<GamePlayHandler>();
    level->GameLevels.resize(8);
    player = rt.CreateObject("Player");
    player->SetTag("Player");
    head = rt.CreateObject("Head", player);
    hand = rt.CreateObject("Hand", head);
    level->Player = player;
    level->Enemy = rt.CreateObject("Enemy");
    level->Enemy->SetTag("Enemy");
    level->PlayerControlsUI = rt.CreateObject("Controls");
    ui = rt.CreateObject("UIManager")->AddComponent<UIManager>();
    timer = rt.CreateObject("Timer")->AddComponent<TimerScript>();
  }
  void TearDown() override {
    hh::EventStream::RemoveListener(listener);
    hh::testing::RenewEngine();
    hh::Log::SetEcho(true);
  }

  // A fresh scene for the next row of a table of cases.
  void Restart() {
    TearDown();
    SetUp();
  }
  void SetLevel(int index) { manager->LevelSelected = index; }
  // A collider on a new object with this tag, to hand to trigger steps.
  hh::Collider& Toucher(const std::string& tag) {
    hh::GameObject* o = rt.CreateObject(tag + "Toucher");
    o->SetTag(tag);
    auto* c = o->AddComponent<hh::SphereCollider>();
    c->isTrigger = true;
    return *c;
  }
  hh::GameObject* Make(const std::string& name, bool active = true) {
    hh::GameObject* o = rt.CreateObject(name);
    o->SetActive(active);
    return o;
  }

  hh::Runtime& rt = hh::testing::World();
  GameManager* manager = nullptr;
  GamePlayHandler* level = nullptr;
  UIManager* ui = nullptr;
  TimerScript* timer = nullptr;
  hh::GameObject* player = nullptr;
  hh::GameObject* head = nullptr;
  hh::GameObject* hand = nullptr;
  int completes = 0;
  int fails = 0;
  int listener = 0;
};
