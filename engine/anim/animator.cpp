/*
 * Logs each trigger and, while enabled, enters the state of the same name.
 */
#include "engine/anim/animator.h"

#include <algorithm>

namespace hh {

void Animator::SetTrigger(std::string_view name) {
  triggers_.emplace_back(name);
  // A disabled controller takes triggers but does not evaluate them.
  if (!Enabled()) return;
  auto it = std::find(states.begin(), states.end(), name);
  if (it != states.end()) current_ = static_cast<int>(it - states.begin());
}

const std::string& Animator::CurrentState() const {
  static const std::string kNone;
  // The modulo keeps the index valid if the list shrank since the trigger: index 3 with two states
  // reads state 1.
  return states.empty() ? kNone : states[static_cast<size_t>(current_) % states.size()];
}

int Animator::TriggerCount(std::string_view name) const {
  return static_cast<int>(std::count(triggers_.begin(), triggers_.end(), name));
}

}  // namespace hh
