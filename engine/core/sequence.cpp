/*
 * Ties coroutine frames to the runtime of the component that owns them. A suspended sequence
 * leaves a WaitCondition in its promise, and a child tells its parent of its end through a shared
 * flag that can outlive the child's frame.
 */
#include "engine/core/sequence.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

#include <exception>

namespace hh {

// Runs inside the coroutine's catch handler, so the bare throw brings back the current exception
// to learn its type. The flag is set first, so a waiting parent sees a failed child as ended.
void Sequence::promise_type::unhandled_exception() {
  *done = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A timed sequence ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("A timed sequence ended with an unknown exception");
  }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

bool Sequence::await_suspend(Handle parent) {
  Component* owner = parent.promise().owner;
  Handle child = Release();
  // Copied before the start, because the child's frame may be gone once StartSequence returns.
  std::shared_ptr<bool> done = child.promise().done;
  // Without an owner there is no runtime to run the child: it is dropped unrun and false resumes
  // the parent at once.
  if (!owner) {
    child.destroy();
    return false;
  }
  owner->runtime().StartSequence(*owner, Sequence(child));
  if (*done) return false;
  parent.promise().wait = WaitCondition{.kind = WaitCondition::Kind::Child, .childDone = done};
  return true;
}

void WaitAwaitable::await_suspend(Sequence::Handle h) {
  WaitCondition& wait = h.promise().wait = std::move(condition);
  Component* owner = h.promise().owner;
  if (!owner) return;
  const Time& time = owner->runtime().time();
  // Turns the length into a deadline: Wait(2) awaited at game time 10 ends at 12.
  if (wait.kind == WaitCondition::Kind::GameTime) wait.until += time.Now();
  else if (wait.kind == WaitCondition::Kind::RealTime) wait.until += time.RealNow();
}

WaitAwaitable Wait(double gameSeconds) {
  return {WaitCondition{.kind = WaitCondition::Kind::GameTime, .until = gameSeconds}};
}
WaitAwaitable WaitRealtime(double realSeconds) {
  return {WaitCondition{.kind = WaitCondition::Kind::RealTime, .until = realSeconds}};
}
WaitAwaitable NextFrame() { return {WaitCondition{.kind = WaitCondition::Kind::Frame}}; }
WaitAwaitable WaitUntil(std::function<bool()> predicate) {
  return {WaitCondition{.kind = WaitCondition::Kind::Until, .predicate = std::move(predicate)}};
}

}  // namespace hh
