// Timed sequences as C++20 coroutines. A sequence is a member coroutine returning Sequence; inside it
// `co_await Wait(s)` waits s seconds of game time, `co_await WaitRealtime(s)` seconds of real time,
// `co_await NextFrame()` one frame, `co_await WaitUntil(pred)` until pred() holds, and
// `co_await Other()` runs another sequence to its end. Started with Component::StartSequence.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace hh {

class Component;

struct WaitCondition {
  enum class Kind { None, GameTime, RealTime, Frame, Until, Child };
  Kind kind = Kind::None;
  double until = 0;                   // clock value for GameTime and RealTime (seconds to wait until awaited)
  std::function<bool()> predicate;    // Until
  std::shared_ptr<bool> childDone;    // Child
};

class Sequence {
 public:
  struct promise_type {
    WaitCondition wait;
    Component* owner = nullptr;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { *done = true; }
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a sequence from another one runs it (owned by the same component) to its end.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// A timed wait starts when it is awaited, on the clock of the owner's runtime.
struct WaitAwaitable {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaitable Wait(double gameSeconds);
WaitAwaitable WaitRealtime(double realSeconds);
WaitAwaitable NextFrame();
WaitAwaitable WaitUntil(std::function<bool()> predicate);

}  // namespace hh
