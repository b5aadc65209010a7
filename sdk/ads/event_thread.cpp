#include "sdk/ads/event_thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace sdk {
namespace {

class Worker {
 public:
  Worker() : thread_([this] { Loop(); }) { thread_.detach(); }

  void Run(const std::function<void()>& job) {
    std::unique_lock lock(mutex_);
    job_ = &job;
    done_ = false;
    wake_.notify_all();
    finished_.wait(lock, [this] { return done_; });
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return job_ != nullptr; });
      const std::function<void()>* job = job_;
      job_ = nullptr;
      lock.unlock();
      (*job)();
      lock.lock();
      done_ = true;
      finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void()>* job_ = nullptr;
  bool done_ = true;
  std::thread thread_;
};

}  // namespace

void EventThread::Run(const std::function<void()>& job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A build without threads (the browser's): the job runs on the caller, which the handlers'
  // hand-off to the main-thread queue does not mind.
  job();
#else
  // Never destroyed: the detached worker waits on it until the process ends.
  static Worker* worker = new Worker();
  static std::mutex callers;  // one job at a time
  std::lock_guard one(callers);
  worker->Run(job);
#endif
}

}  // namespace sdk
