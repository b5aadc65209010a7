// Registered from a static library and referred to by nothing: see tests/engine/scene/CMakeLists.txt.
#include "engine/core/component.h"
#include "engine/scene/registry.h"

namespace {

class LinkedWhole : public hh::Component {
 public:
  template <class V>
  void Fields(V&) {}
};

}  // namespace

HH_COMPONENT(LinkedWhole)
