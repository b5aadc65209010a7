#include "engine/context/engine.h"

#include "engine/physics/collider.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hh {
namespace {

using Names = std::vector<std::string>;

TEST(Engine, ListsEveryServiceStepStageByStageInRunOrder) {
  Runtime& rt = testing::CurrentEngine().runtime();
  const struct {
    Stage stage;
    Names names;
  } cases[] = {
      {Stage::Input, {"input"}},
      {Stage::FixedStep, {"physics"}},
      {Stage::Timers, {"tweens"}},
      {Stage::Render, {"cameras"}},
      {Stage::Overlay, {"ui"}},
      {Stage::EndOfFrame, {"frame finish", "audio"}},
      {Stage::SceneUnload, {"physics contacts", "navigation mesh"}},
  };
  for (const auto& c : cases) EXPECT_EQ(rt.StepNames(c.stage), c.names) << static_cast<int>(c.stage);
}

TEST(Engine, AStepNamedToGoBeforeAnotherRunsJustBeforeIt) {
  Runtime& rt = testing::CurrentEngine().runtime();
  std::string order;
  rt.AddStep(Stage::EndOfFrame, "late", [&] { order += "late "; });
  rt.AddStep(Stage::EndOfFrame, "early", [&] { order += "early "; }, "frame finish");
  rt.AddStep(Stage::EndOfFrame, "unknown place", [&] { order += "last "; }, "no such step");
  EXPECT_EQ(rt.StepNames(Stage::EndOfFrame), (Names{"early", "frame finish", "audio", "late", "unknown place"}));
  rt.Step();
  EXPECT_EQ(order, "early late last ");
}

TEST(Engine, AStepMayAddAndRemoveStepsWhileItsStageRuns) {
  Runtime& rt = testing::CurrentEngine().runtime();
  std::string order;
  int doomed = 0;
  rt.AddStep(Stage::Overlay, "adder", [&] {
    order += "adder ";
    if (order == "adder ") {
      rt.AddStep(Stage::Overlay, "early", [&] { order += "early "; }, "ui");  // before the running step
      rt.AddStep(Stage::Overlay, "late", [&] { order += "late "; });
      rt.RemoveHook(doomed);
    }
  });
  doomed = rt.AddStep(Stage::Overlay, "doomed", [&] { order += "doomed "; });
  rt.Step();
  EXPECT_EQ(order, "adder late ");  // each step once; the removed one not at all
  order.clear();
  rt.Step();
  EXPECT_EQ(order, "early adder late ");
  EXPECT_EQ(rt.StepNames(Stage::Overlay), (Names{"early", "ui", "adder", "late"}));
}

TEST(Engine, GivesItsRuntimeItsServicesAndIsTheRunningOneUntilItGoes) {
  Engine& outer = testing::CurrentEngine();
  {
    Engine inner;
    EXPECT_EQ(&Runtime::Get(), &inner.runtime());
    const Services& s = inner.runtime().services();
    EXPECT_EQ(s.render, &inner.render());
    EXPECT_EQ(s.audio, &inner.audio());
    EXPECT_EQ(s.physics, &inner.physics());
    EXPECT_EQ(s.nav, &inner.nav());
    EXPECT_EQ(s.tweens, &inner.tweens());
    EXPECT_EQ(s.input, &inner.input());
    EXPECT_EQ(s.ui, &inner.ui());
    EXPECT_EQ(&inner.runtime().ui(), &inner.ui());
    EXPECT_EQ(&inner.runtime().render(), &inner.render());
  }
  EXPECT_EQ(&Runtime::Get(), &outer.runtime());
}

TEST(Engine, ScenesGoBeforeTheServicesTheirComponentsUse) {
  // A collider leaves physics when its object goes; the context tears its scenes down first.
  auto engine = std::make_unique<Engine>();
  engine->runtime().CreateObject("Crate")->AddComponent<BoxCollider>();
  engine->runtime().Step();
  engine.reset();
  SUCCEED();
}

}  // namespace
}  // namespace hh
