/*
 * Checks how an Engine wires its services to its Runtime, and how the runtime runs the named steps
 * of each stage. The step tests add lambdas to the current test engine, step it, and read the
 * order back from a string or a counter. The later tests build engines of their own to check what
 * outlives an engine, that two can stand side by side, and that one can be torn down with objects
 * still in its scene.
 */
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

// The expected lists are exact, so a service that gains, loses or reorders a step has to be
// matched here.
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
  // A place that names no step is not an error: the step goes to the end of the stage, as if no
  // place had been given.
  rt.AddStep(Stage::EndOfFrame, "unknown place", [&] { order += "last "; }, "no such step");
  EXPECT_EQ(rt.StepNames(Stage::EndOfFrame), (Names{"early", "frame finish", "audio", "late", "unknown place"}));
  rt.Step();
  EXPECT_EQ(order, "early late last ");
}

// On the first frame the adder changes the list it is being run from. "early" lands in front of
// the running step, so its turn has passed until the next frame. "late" lands behind it and still
// runs in this one, and "doomed" is removed before its turn comes.
TEST(Engine, AStepMayAddAndRemoveStepsWhileItsStageRuns) {
  Runtime& rt = testing::CurrentEngine().runtime();
  std::string order;
  int doomed = 0;
  rt.AddStep(Stage::Overlay, "adder", [&] {
    order += "adder ";
    // True on the first frame alone: the string is cleared before the second, where "early" has
    // already written to it by the time the adder runs.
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

TEST(Engine, AStepWithABusyFlagRunsOnlyWhileTheFlagIsSet) {
  Runtime& rt = testing::CurrentEngine().runtime();
  bool busy = false;
  int runs = 0;
  // The runtime is given the flag's address and reads it anew on each frame, so the flag has to
  // outlive the steps taken here.
  rt.AddStep(Stage::Timers, "sometimes", [&] { ++runs; }, {}, &busy);
  const struct {
    bool busy;
    int runs;
  } frames[] = {{false, 0}, {true, 1}, {true, 2}, {false, 2}, {true, 3}};
  // A frame with the flag down leaves the count as it was, and the step takes up again when the
  // flag returns.
  for (const auto& f : frames) {
    busy = f.busy;
    rt.Step();
    EXPECT_EQ(runs, f.runs) << f.busy;
  }
  EXPECT_EQ(rt.StepNames(Stage::Timers), (Names{"tweens", "sometimes"}));  // listed whatever its flag
}

TEST(Engine, TheClockHandedOnKeepsTheLastFrameOnceItsRuntimeIsGone) {
  std::shared_ptr<const Time> time;
  {
    Engine engine;
    // Two frames of 0.25 s give the 0.5 s and the frame count of 2 checked after the engine is
    // gone.
    engine.runtime().Step(0.25, 2);
    // Shared ownership keeps the clock alive past the closing brace, where the engine and its
    // runtime are destroyed.
    time = engine.runtime().SharedTime();
  }
  EXPECT_DOUBLE_EQ(time->RealNow(), 0.5);
  EXPECT_EQ(time->FrameCount(), 2u);
}

TEST(Engine, GivesItsRuntimeItsServices) {
  Engine engine;
  // The comparisons below are of addresses: the runtime must hold this engine's own services, not
  // equal ones from elsewhere.
  const Services& s = engine.runtime().services();
  EXPECT_EQ(s.render, &engine.render());
  EXPECT_EQ(s.audio, &engine.audio());
  EXPECT_EQ(s.physics, &engine.physics());
  EXPECT_EQ(s.nav, &engine.nav());
  EXPECT_EQ(s.tweens, &engine.tweens());
  EXPECT_EQ(s.input, &engine.input());
  EXPECT_EQ(s.ui, &engine.ui());
  EXPECT_EQ(&engine.runtime().ui(), &engine.ui());
  EXPECT_EQ(&engine.runtime().render(), &engine.render());
}

// No context is "the running one": objects reach their own context's services whichever was built
// last, and one context's world, input and tweens are not another's.
TEST(Engine, TwoContextsStandSideBySide) {
  Engine& outer = testing::CurrentEngine();
  {
    Engine inner;
    GameObject* crate = inner.runtime().CreateObject("Crate");
    // Five units along +Z puts the crate in the path of the 20-unit ray cast from the origin
    // below. The same ray in the outer world must meet nothing.
    crate->transform().localPosition = {0, 0, 5};
    crate->AddComponent<BoxCollider>();
    // Made while the inner engine is the newest one, to show that the object still belongs to the
    // runtime that created it.
    GameObject* here = outer.runtime().CreateObject("Here");
    EXPECT_EQ(&here->runtime(), &outer.runtime());
    EXPECT_EQ(&crate->runtime().physics(), &inner.physics());
    EXPECT_TRUE(inner.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20));
    EXPECT_FALSE(outer.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20));

    inner.input().InjectKey(Key::W, true);
    Tween::ScaleTo(crate, 2, 1);
    inner.runtime().Step();
    // The outer engine is stepped too, so that its missing key and tween are not just input still
    // waiting for a frame.
    outer.runtime().Step();
    EXPECT_TRUE(inner.input().GetKey(Key::W));
    EXPECT_FALSE(outer.input().GetKey(Key::W));
    EXPECT_EQ(inner.tweens().ActiveCount(), 1);
    EXPECT_EQ(outer.tweens().ActiveCount(), 0);

    // Clock and layer names are each context's own.
    inner.runtime().time().SetScale(0);
    // Both times are taken after the scale change and before the steps, so a stopped clock must
    // match exactly and a running one must have grown.
    const double innerNow = inner.runtime().time().Now(), outerNow = outer.runtime().time().Now();
    inner.runtime().Step();
    outer.runtime().Step();
    EXPECT_EQ(inner.runtime().time().Now(), innerNow);
    EXPECT_GT(outer.runtime().time().Now(), outerNow);
    EXPECT_GE(inner.runtime().layers().Define("Crates"), 0);
    EXPECT_EQ(outer.runtime().layers().NameToLayer("Crates"), -1);
  }
  outer.runtime().Step();  // the outer one goes on when the inner one is gone
  EXPECT_NE(outer.runtime().Find("Here"), nullptr);
}

TEST(Engine, ScenesGoBeforeTheServicesTheirComponentsUse) {
  // A collider leaves physics when its object goes; the context tears its scenes down first.
  auto engine = std::make_unique<Engine>();
  engine->runtime().CreateObject("Crate")->AddComponent<BoxCollider>();
  engine->runtime().Step();
  // If the services went first, the collider would leave a physics world that no longer exists.
  // The test has no value to compare: getting past this line is the result.
  engine.reset();
  SUCCEED();
}

}  // namespace
}  // namespace hh
