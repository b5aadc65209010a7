// A component of a library of the runtime's kind that nothing refers to but its registration
// function: see tests/engine/scene/CMakeLists.txt.
#include "tests/engine/scene/linked/linked_component.h"

#include "engine/core/component.h"
#include "engine/scene/registry.h"

namespace {

class LinkedWhole : public hh::Component {
 public:
  template <class V>
  void Fields(V&) {}
};

}  // namespace

void RegisterLinkedSceneTypes() { HH_COMPONENT(LinkedWhole); }
