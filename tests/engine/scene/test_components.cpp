/*
 * Gives Mood its text names, and registers the scene tests' components and Receiver's four
 * operations from a lambda run during static initialization.
 */
#include "tests/engine/scene/test_components.h"

#include "engine/scene/registry.h"

HH_ENUM(Mood, {"Calm", Mood::Calm}, {"Alert", Mood::Alert}, {"Chasing", Mood::Chasing})

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  HH_COMPONENT(Everything);
  HH_COMPONENT(Receiver);
  HH_COMPONENT(Counter);
  HH_OPERATION(Receiver, Ping);
  HH_OPERATION(Receiver, SetVolume);
  HH_OPERATION(Receiver, SetName);
  HH_OPERATION(Receiver, SetCount);
  return true;
}();

}  // namespace
