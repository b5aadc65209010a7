// The primary network's own worker thread, on which it raises its ad events. A job runs there while
// the calling (main) thread waits for it, so the frame that raised an event is known exactly and the
// handlers' hand-off to the main-thread queue crosses a real thread boundary. A build without threads
// runs the job on the caller. Depends on std.
#pragma once

#include <functional>

namespace sdk {

class EventThread {
 public:
  // Runs `job` on the worker thread and returns when it has finished.
  static void Run(const std::function<void()>& job);
};

}  // namespace sdk
