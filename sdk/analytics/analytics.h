// Stand-in for the analytics service's SDK: initialise; custom events with a name and an optional
// 32-bit float value; progression events with a status and one or two names. Each event is appended
// as one JSON line to "analytics.jsonl" in the per-user data directory and written to the event stream
// ("type":"analytics"). Events carry no personal data: only the game's texts and numbers and the
// seconds of real time since the run started. Events sent before Initialize are dropped with a warning.
// Main thread only. Depends on core (time) and platform (data directory, event stream, log).
#pragma once

#include "sdk/api/analytics.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace hh {
class Time;
}

namespace sdk::analytics {

inline constexpr const char* kFileName = "analytics.jsonl";

const char* ProgressionStatusName(ProgressionStatus status);  // "start", "complete", "fail"

class Analytics {
 public:
  // Binds the file under the data directory as it is now.
  static void Initialize();
  // The clock events are stamped by: the real time of the runtime the stand-ins serve (0 without one).
  static void UseClock(std::shared_ptr<const hh::Time> time);
  static bool IsInitialized();
  static void Shutdown();  // back to the state before Initialize
  static std::filesystem::path FilePath();  // empty before Initialize

  static void CustomEvent(std::string_view name);
  static void CustomEvent(std::string_view name, float value);
  static void ProgressionEvent(ProgressionStatus status, std::string_view name);
  static void ProgressionEvent(ProgressionStatus status, std::string_view name1, std::string_view name2);
};

}  // namespace sdk::analytics
