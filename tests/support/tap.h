// A finger's tap on a named control through the normal pointer path: down on one frame, up the next.
#pragma once

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/ui_service.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace hh::testing {

inline void TapControl(Runtime& rt, const std::string& name, double frameSeconds) {
  GameObject* control = rt.Find(name);
  ASSERT_NE(control, nullptr) << "no active control " << name;
  auto centre = hh::testing::CurrentEngine().ui().ScreenCenter(*control);
  ASSERT_TRUE(centre) << name << " is not on screen";
  hh::testing::World().input().InjectPointer(1, PointerPhase::Down, *centre);
  rt.Step(frameSeconds);
  hh::testing::World().input().InjectPointer(1, PointerPhase::Up, *centre);
  rt.Step(frameSeconds);
}

}  // namespace hh::testing
