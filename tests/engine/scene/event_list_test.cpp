/*
 * Checks how named operations on components are looked up and called through an event list. A
 * binding names an object, a component and an operation; Invoke finds the operation and calls it
 * on the Receiver, which notes each call as text in `calls` for the tests to compare. Listeners
 * added from code run from the same Invoke.
 */
#include "engine/scene/event_list.h"

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "tests/engine/scene/linked/linked_component.h"
#include "tests/engine/scene/test_components.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

class EventListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hh::Log::SetEcho(false);
    object = hh::testing::World().CreateObject("Menu");
    receiver = object->AddComponent<Receiver>();
  }

  // Leaving `arg` out keeps the argument unset, which lets the value given to Invoke through; a
  // set one replaces it.
  hh::EventListener Bind(const std::string& op, hh::EventArg arg = {}) {
    hh::EventListener l;
    l.target = object;
    l.targetPath = "Menu";
    l.component = "Receiver";
    l.operation = op;
    l.argument = std::move(arg);
    return l;
  }

  hh::GameObject* object = nullptr;
  Receiver* receiver = nullptr;
};

TEST(ComponentRegistry, KnowsTypesAndOperationsByName) {
  const hh::ComponentType* type = hh::ComponentRegistry::Find("Receiver");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->type, std::type_index(typeid(Receiver)));
  ASSERT_NE(type->FindOperation("SetVolume"), nullptr);
  EXPECT_EQ(type->FindOperation("SetVolume")->arg, hh::ArgKind::Float);
  EXPECT_EQ(type->FindOperation("Ping")->arg, hh::ArgKind::None);
  EXPECT_EQ(type->FindOperation("Missing"), nullptr);
  EXPECT_EQ(hh::ComponentRegistry::Find("Nope"), nullptr);
  EXPECT_EQ(hh::ShortTypeName("hh::ui::Slider"), "Slider");
}

TEST(ComponentRegistry, RegistersWhatALinkedLibraryListsOnceItsFunctionRuns) {
  // This lookup has to come before the registration call, since it shows that linking the library
  // alone registers nothing.
  EXPECT_EQ(hh::ComponentRegistry::Find("LinkedWhole"), nullptr);
  RegisterLinkedSceneTypes();
  EXPECT_NE(hh::ComponentRegistry::Find("LinkedWhole"), nullptr);
}

TEST_F(EventListTest, InvokesBoundOperationsInOrderWithoutArgument) {
  hh::EventList list;
  list.AddBinding(Bind("Ping"));
  list.AddBinding(Bind("SetName", std::string("Ann")));
  int codeCalls = 0;
  list.AddListener([&codeCalls] { ++codeCalls; });
  list.Invoke();
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "SetName Ann"}));
  EXPECT_EQ(codeCalls, 1);
}

TEST_F(EventListTest, PassesTheEventValueUnlessTheFileFixesOne) {
  hh::EventList list;
  list.AddBinding(Bind("SetVolume"));
  list.AddBinding(Bind("SetVolume", 0.25f));
  list.AddBinding(Bind("Ping"));
  hh::EventArg seen;
  list.AddListener([&seen](const hh::EventArg& a) { seen = a; });
  list.Invoke(0.5f);
  // The unfixed binding receives 0.5, the fixed one keeps 0.25, and Ping, which takes no argument,
  // runs without the value.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"SetVolume 0.500000", "SetVolume 0.250000", "Ping"}));
  EXPECT_EQ(std::get<float>(seen), 0.5f);
}

TEST_F(EventListTest, SkipsListenersWhoseObjectIsGoneOrWhoseArgumentDoesNotFit) {
  hh::LogCapture log;
  hh::EventList list;
  list.AddBinding(Bind("SetCount"));
  list.Invoke(std::string("many"));
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_TRUE(log.Contains(hh::LogLevel::Warning, "Event listener 'Menu' Receiver.SetCount takes an integer; skipped"));

  // The list keeps its binding after the object goes. The 3 below fits SetCount, so the argument
  // check is not what stops the call.
  hh::Destroy(object);
  hh::testing::World().Step();
  list.Invoke(3);  // nothing to call, nothing to crash on
}

}  // namespace
