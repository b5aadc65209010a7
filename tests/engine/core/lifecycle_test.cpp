/*
 * Checks the order in which the runtime creates, starts, updates and destroys components, and how
 * scenes are switched, kept or refused. Recorder components write each callback to a shared
 * journal, and the tests compare that journal with the expected order or look at its last entry.
 * Scenes are registered as functions that fill a Scene and return whether it may be used. Many
 * changes take effect only when a frame is stepped, so where rt.Step() stands among the checks is
 * part of what is tested.
 */
#include "engine/core/runtime.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hh;

namespace {

// Shared by all recorders so that the order between different objects shows. It outlives a single
// test, which is why SetUp clears it.
std::vector<std::string> journal;

// Logs the first update only, so a test may step as many frames as it needs without the journal
// filling up.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void OnCreate() override { journal.push_back(tag_ + ".create"); }
  void OnEnable() override { journal.push_back(tag_ + ".enable"); }
  void OnStart() override { journal.push_back(tag_ + ".start"); }
  void OnUpdate() override {
    if (updates_++ == 0) journal.push_back(tag_ + ".update");
  }
  void OnDisable() override { journal.push_back(tag_ + ".disable"); }
  void OnDestroy() override { journal.push_back(tag_ + ".destroy"); }

 private:
  std::string tag_;
  int updates_ = 0;
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
  }
  // The fixture is built anew for each test, so the reference is taken from the world current at
  // that moment.
  Runtime& rt = hh::testing::World();
};

TEST_F(CoreTest, SceneCreationStepsAllRunBeforeAnyFirstFrameStep) {
  rt.Scenes().Register("A", [](Scene& s) {
    s.CreateObject("a")->AddComponent<Recorder>("a");
    s.CreateObject("b")->AddComponent<Recorder>("b");
    return true;
  });
  rt.LoadSceneNow("A");
  rt.Step();
  // Creation and enabling go object by object, while start and update each pass over all objects:
  // "b" is enabled before "a" starts. Code in OnStart can therefore count on the scene's other
  // objects having been created.
  std::vector<std::string> expected = {"a.create", "a.enable", "b.create", "b.enable",
                                       "a.start",  "b.start",  "a.update", "b.update"};
  EXPECT_EQ(journal, expected);
}

// While the callback answers false, frames are drawn but OnStart and OnUpdate stay back. The first
// half releases the hold on the third frame of a wall clock; the second half does it within one
// step of a virtual clock.
TEST_F(CoreTest, HeldStartOnlyDrawsUntilReadyAndTheVirtualClockWaitsInstead) {
  rt.Scenes().Register("A", [](Scene& s) {
    s.CreateObject("a")->AddComponent<Recorder>("a");
    return true;
  });
  rt.LoadSceneNow("A");
  int renders = 0, asked = 0;
  bool ready = false;
  std::vector<bool> waits;
  rt.AddHook(Stage::Render, [&] { ++renders; });
  rt.SetClock(std::make_shared<WallClock>(hh::testing::CurrentEngine().platform()));  // a window run: frames go by while the start is held
  rt.HoldStartSteps([&](bool wait) {
    waits.push_back(wait);
    ++asked;
    return ready;
  });
  rt.RunFrame();
  rt.RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"}));
  EXPECT_EQ(renders, 2);
  EXPECT_TRUE(rt.Holding());
  ready = true;
  rt.RunFrame();
  EXPECT_FALSE(rt.Holding());
  // The frame that gets the answer also carries on with the start and the first update; no further
  // frame is needed.
  EXPECT_EQ(journal.back(), "a.update");
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(waits, (std::vector<bool>{false, false, false}));

  // On the virtual clock the first frame asks with wait set, and is not drawn before the answer.
  rt.SetClock(std::make_shared<VirtualClock>());
  renders = 0;
  rt.HoldStartSteps([&](bool wait) {
    waits.push_back(wait);
    // Answers yes only when asked to wait. A question with wait unset would leave the hold in
    // place and fail the checks below.
    return wait;
  });
  rt.Step();
  EXPECT_EQ(waits.back(), true);
  EXPECT_FALSE(rt.Holding());
  EXPECT_EQ(renders, 1);
}

TEST_F(CoreTest, InactiveObjectRunsCreationWhenFirstActivated) {
  GameObject* o = rt.CreateObject("late");
  // Must come before the component is added: on an active object OnCreate and OnEnable would run
  // at once.
  o->SetActive(false);
  o->AddComponent<Recorder>("late");
  rt.Step();
  EXPECT_TRUE(journal.empty());
  o->SetActive(true);
  // Both callbacks ran inside SetActive, with no frame stepped in between. Start and update wait
  // for the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable"}));
  rt.Step();
  EXPECT_EQ(journal.back(), "late.update");
  o->SetActive(false);
  EXPECT_EQ(journal.back(), "late.disable");
}

TEST_F(CoreTest, RefTestsFalseOnceDestructionIsCarriedOutAtEndOfFrame) {
  GameObject* o = rt.CreateObject("doomed");
  auto* r = o->AddComponent<Recorder>("d");
  // These refs are what may be tested after the destruction. The raw pointers must not be used
  // once the frame has ended.
  Ref<GameObject> objectRef(o);
  Ref<Recorder> componentRef(r);
  Destroy(o);
  EXPECT_TRUE(objectRef);  // still there until the frame ends
  EXPECT_TRUE(o->IsPendingDestroy());
  rt.Step();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(journal.back(), "d.destroy");
  EXPECT_EQ(rt.Find("doomed"), nullptr);
}

TEST_F(CoreTest, SceneSwitchKeepsSurvivorWithStateAndDestroysTheRest) {
  // Holds a value set only while the first scene is built, so finding 7 later proves that the
  // object itself was kept and not made again.
  struct Counter : Component {
    int value = 0;
  };
  rt.Scenes().Register("First", [](Scene& s) {
    auto* keeper = s.CreateObject("keeper");
    keeper->AddComponent<Counter>()->value = 7;
    hh::testing::World().KeepAcrossScenes(keeper);
    s.CreateObject("local")->AddComponent<Recorder>("local");
    return true;
  });
  rt.Scenes().Register("Second", [](Scene& s) {
    s.CreateObject("fresh");
    return true;
  });
  rt.LoadSceneNow("First");
  rt.Step();
  // Taken while the first scene is still running, so that it can report the object's end after the
  // switch.
  Ref<GameObject> local(rt.Find("local"));
  rt.Scenes().LoadScene("Second");
  EXPECT_EQ(rt.CurrentScene().Name(), "First");  // takes effect after the frame
  rt.Step();
  EXPECT_EQ(rt.CurrentScene().Name(), "Second");
  EXPECT_FALSE(local);
  // ASSERT stops the test here if the object is gone, since the next line goes through the
  // pointer.
  ASSERT_NE(rt.Find("keeper"), nullptr);
  EXPECT_EQ(rt.Find("keeper")->GetComponent<Counter>()->value, 7);
  EXPECT_NE(rt.Find("fresh"), nullptr);
}

TEST_F(CoreTest, BackgroundLoadIsDoneOnALaterFrame) {
  rt.Scenes().Register("Next", [](Scene&) { return true; });
  auto load = rt.Scenes().LoadSceneAsync("Next");
  // The load asked for above is still unfinished after one frame. The second step completes it and
  // makes the scene current.
  rt.Step();
  EXPECT_FALSE(load->isDone);
  rt.Step();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(rt.CurrentScene().Name(), "Next");
}

TEST_F(CoreTest, RefusedSceneLeavesCurrentSceneRunning) {
  rt.Scenes().Register("Good", [](Scene& s) {
    s.CreateObject("here");
    return true;
  });
  rt.Scenes().Register("Broken", [](Scene& s) {
    s.CreateObject("half")->AddComponent<Recorder>("half");
    // The refusal comes after an object was already made. That object must vanish without a single
    // callback, OnDestroy included, because its OnCreate did not run.
    return false;
  });
  rt.LoadSceneNow("Good");
  rt.Scenes().LoadScene("Broken");
  rt.Step();
  EXPECT_EQ(rt.CurrentScene().Name(), "Good");
  EXPECT_NE(rt.Find("here"), nullptr);
  EXPECT_TRUE(journal.empty());  // nothing of the refused scene ran
}

TEST_F(CoreTest, TransformHierarchyAndSiblingOrder) {
  GameObject* parent = rt.CreateObject("parent");
  parent->transform().localPosition = {1, 0, 0};
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* a = rt.CreateObject("a", parent);
  GameObject* b = rt.CreateObject("b", parent);
  a->transform().localPosition = {0, 0, 2};
  // A yaw of 90 degrees turns the child's local +Z into world +X, so its offset of 2 adds to the
  // parent's 1: x is 3 and z is 0.
  Vec3 world = a->transform().Position();
  EXPECT_NEAR(world.x, 3.0f, 1e-4);
  EXPECT_NEAR(world.z, 0.0f, 1e-4);
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
  // An index past the last child gives null.
  EXPECT_EQ(parent->transform().GetChild(5), nullptr);
  EXPECT_EQ(rt.Find("parent/a"), a);
  // Switching off the parent makes the child inactive in the hierarchy but leaves its own flag
  // set.
  parent->SetActive(false);
  EXPECT_FALSE(a->ActiveInHierarchy());
  EXPECT_TRUE(a->ActiveSelf());
}

}  // namespace
