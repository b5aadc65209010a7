/*
 * Turns analytics calls into JSON objects, puts them on the event stream and appends them to a
 * file. The public event methods only build the object; Send drops it unless Initialize has run,
 * then passes it to the stream and to Append. The file path and flags live in S and the clock in
 * Clock, so the clock may be set before or after Initialize.
 */
#include "sdk/analytics/analytics.h"

#include "engine/core/time.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/platform.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace sdk::analytics {
namespace {

using Json = nlohmann::ordered_json;

struct State {
  bool initialized = false;
  std::filesystem::path file;
  bool reportedWriteFault = false;
};

State& S() {
  static State state;
  return state;
}

// Kept apart from the state: a shutdown does not change whose clock it is.
std::shared_ptr<const hh::Time>& Clock() {
  static std::shared_ptr<const hh::Time> clock;
  return clock;
}

// One whole line per write, so a crash cannot leave half an event behind a complete one.
void Append(const Json& event) {
  // Time is rounded to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235. The ordered
  // JSON type keeps "t" first on the line.
  Json line = {{"t", std::round((Clock() ? Clock()->RealNow() : 0.0) * 1000.0) / 1000.0}};
  // The type tells events apart on the shared stream; in this file it would be the same on each
  // line, so it is left out.
  for (auto& [key, value] : event.items())
    if (key != "type") line[key] = value;
  // With the replace handler, invalid UTF-8 in a name becomes a replacement character; the default
  // handler would throw.
  std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::FILE* f = std::fopen(S().file.c_str(), "a");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Buffered text may reach the disk only on closing, so a full disk can show up here after a
  // successful fwrite.
  if (f && std::fclose(f) != 0) ok = false;
  if (ok) hh::ActivePlatform().FileWritten(S().file);  // the browser's storage takes the whole line
  // One error is logged, not one per event. The flag is cleared by Shutdown, and by an Initialize
  // that follows it.
  if (!ok && !S().reportedWriteFault) {
    S().reportedWriteFault = true;
    hh::Log::Error("Analytics events cannot be written to " + S().file.string() + ": " + std::strerror(errno));
  }
}

void Send(Json event) {
  if (!S().initialized) {
    hh::Log::Warning("Analytics event before initialisation dropped: " + event.dump());
    return;
  }
  hh::EventStream::Emit(event);
  Append(event);
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "?";
}

void Analytics::Initialize() {
  // A repeated call changes nothing, so the path stays as first bound until Shutdown.
  if (S().initialized) return;
  std::optional<std::filesystem::path> file = hh::DataPath(kFileName);
  // Without a path the service still counts as initialised: events reach the stream, while opening
  // the empty path fails and is reported once.
  S().file = file.value_or(std::filesystem::path());
  S().initialized = true;
  S().reportedWriteFault = false;
}

bool Analytics::IsInitialized() { return S().initialized; }
void Analytics::UseClock(std::shared_ptr<const hh::Time> time) { Clock() = std::move(time); }
void Analytics::Shutdown() { S() = State{}; }
std::filesystem::path Analytics::FilePath() { return S().file; }

void Analytics::CustomEvent(std::string_view name) {
  Send({{"type", "analytics"}, {"kind", "custom"}, {"name", name}});
}

void Analytics::CustomEvent(std::string_view name, float value) {
  // The float is widened to double, so 0.1f is written as 0.10000000149011612.
  Send({{"type", "analytics"}, {"kind", "custom"}, {"name", name}, {"value", value}});
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view name) {
  Send({{"type", "analytics"}, {"kind", "progression"}, {"status", ProgressionStatusName(status)},
        {"names", Json::array({name})}});
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view name1, std::string_view name2) {
  Send({{"type", "analytics"}, {"kind", "progression"}, {"status", ProgressionStatusName(status)},
        {"names", Json::array({name1, name2})}});
}

}  // namespace sdk::analytics
