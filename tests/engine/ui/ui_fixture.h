// Builds small UIs in code on a 1280x720 screen (a 1920x1080 canvas at two thirds) and taps them
// through Input, the way fingers do.
#pragma once

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace hh::testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hh::testing::World().input().SetScreenSize({1280, 720});
    canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // A widget centred at `position` (reference units from the parent's centre) of `size`.
  GameObject* Widget(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* o = rt.CreateObject(name, parent ? parent : canvas);
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return o;
  }
  Button* MakeButton(const std::string& name, Vec2 position, Vec2 size, int* clicks) {
    GameObject* o = Widget(name, nullptr, position, size);
    o->AddComponent<UiImage>();
    auto* button = o->AddComponent<Button>();
    button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }

  void Down(Vec2 p, int id = 1) {
    hh::testing::World().input().InjectPointer(id, PointerPhase::Down, p);
    rt.Step();
  }
  void Move(Vec2 p, int id = 1) {
    hh::testing::World().input().InjectPointer(id, PointerPhase::Move, p);
    rt.Step();
  }
  void Up(Vec2 p, int id = 1) {
    hh::testing::World().input().InjectPointer(id, PointerPhase::Up, p);
    rt.Step();
  }
  void Tap(Vec2 p, int id = 1) {
    Down(p, id);
    Up(p, id);
  }

  static constexpr Vec2 kCentre{640, 360};
  Runtime& rt = hh::testing::World();
  GameObject* canvas = nullptr;
};

}  // namespace hh::testing
