// The event stream of headless and scripted runs: one JSON object per line, each with "t" (seconds of
// real time since start, 3 decimals) and "type". Emitting with no stream open does nothing.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace hh {

class EventStream {
 public:
  using Json = nlohmann::ordered_json;
  using Listener = std::function<void(const Json&)>;

  // "-" writes to standard output. Returns false (and logs nothing) when the file cannot be opened.
  static bool Open(const std::string& path);
  static void Close();
  static bool IsOpen();
  // The source of "t", kept until the next call: in the game, a reader of its runtime's real clock
  // that holds the clock itself, so events written after the runtime is gone keep its last frame's time.
  static void SetClock(std::function<double()> now);
  // Adds "t" first, then the event's own keys, and writes one line. Thread-safe.
  static void Emit(const Json& event);
  // Listeners see every event, open stream or not (the script runner waits on them).
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace hh
