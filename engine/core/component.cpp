/*
 * Holds an enabled flag that calls OnEnable and OnDisable in matching pairs, and passes sequences
 * and scheduled calls to the runtime with this component as their owner.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace hh {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Before creation or on an inactive object only the flag changes; RunCreation reads it later and
  // calls OnEnable then.
  if (!created_ || !owner_->ActiveInHierarchy() || owner_->IsPendingDestroy()) return;
  // enableCalled_ changes before the step runs, so a SetEnabled made inside OnEnable or OnDisable
  // still sees the right state.
  if (enabled && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

Runtime& Component::runtime() const { return owner_->runtime(); }
Time& Component::time() const { return runtime().time(); }

void Component::StartSequence(Sequence sequence) { runtime().StartSequence(*this, std::move(sequence)); }
void Component::StopAllSequences() { runtime().StopSequences(*this); }

void Component::Schedule(std::string key, std::function<void()> call, float delay, float interval) {
  runtime().Schedule(*this, std::move(key), std::move(call), delay, interval);
}
void Component::Cancel(const std::string& key) { runtime().Cancel(*this, key); }
bool Component::Scheduled(const std::string& key) const { return runtime().Scheduled(*this, key); }

}  // namespace hh
