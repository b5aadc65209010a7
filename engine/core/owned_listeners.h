// OwnedListeners: listeners that live as long as the component that added them; once the owner is
// destroyed its listener is dropped, so nobody has to remember to take it off. Tell calls every live
// one, in the order they were added; a listener added while they are told waits for the next time.
// Depends on core (Component, Ref).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <functional>
#include <utility>
#include <vector>

namespace hh {

template <class... Args>
class OwnedListeners {
 public:
  using Listener = std::function<void(Args...)>;

  void Add(Component& owner, Listener listener) { entries_.emplace_back(Ref<Component>(&owner), std::move(listener)); }

  void Tell(Args... args) {
    std::erase_if(entries_, [](const auto& entry) { return !entry.first; });
    for (const auto& entry : std::vector(entries_)) entry.second(args...);
  }

 private:
  std::vector<std::pair<Ref<Component>, Listener>> entries_;
};

}  // namespace hh
