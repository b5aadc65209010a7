/*
 * Writes events as JSON lines to a file or standard output and hands them to listeners. One mutex
 * guards the shared state, and Emit stamps and writes a line under it. The listeners are called
 * after it is released, on the emitting thread.
 */
#include "engine/platform/event_stream.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace hh {
namespace {

struct StreamState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool ownsFile = false;
  std::function<double()> now;
  std::vector<std::pair<int, EventStream::Listener>> listeners;
  int nextId = 1;
};

StreamState& State() {
  static StreamState* state = new StreamState();  // outlives static destructors that may still emit
  return *state;
}

}  // namespace

bool EventStream::Open(const std::string& path) {
  // Close takes the same non-recursive mutex, so it must run before the lock below.
  Close();
  StreamState& s = State();
  std::lock_guard lock(s.mutex);
  if (path == "-") {
    s.file = stdout;
    s.ownsFile = false;
    return true;
  }
  s.file = std::fopen(path.c_str(), "w");
  s.ownsFile = s.file != nullptr;
  return s.file != nullptr;
}

void EventStream::Close() {
  StreamState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    std::fflush(s.file);
    // Standard output is flushed but left open, since the stream did not open it.
    if (s.ownsFile) std::fclose(s.file);
  }
  s.file = nullptr;
  s.ownsFile = false;
}

bool EventStream::IsOpen() {
  StreamState& s = State();
  std::lock_guard lock(s.mutex);
  return s.file != nullptr;
}

void EventStream::SetClock(std::function<double()> now) {
  StreamState& s = State();
  std::lock_guard lock(s.mutex);
  s.now = std::move(now);
}

int EventStream::AddListener(Listener listener) {
  StreamState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void EventStream::RemoveListener(int id) {
  StreamState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](auto& l) { return l.first == id; });
}

void EventStream::Emit(const Json& event) {
  StreamState& s = State();
  std::vector<Listener> listeners;
  Json line;
  {
    std::lock_guard lock(s.mutex);
    if (!s.file && s.listeners.empty()) return;
    // The clock runs under the lock, so it must not call back into EventStream.
    double t = s.now ? s.now() : 0.0;
    // Rounds to milliseconds: 1.23456 becomes 1235 / 1000, or 1.235.
    line["t"] = std::round(t * 1000.0) / 1000.0;
    for (auto& [key, value] : event.items()) line[key] = value;
    if (s.file) {
      std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
      std::fputs(text.c_str(), s.file);
      std::fputc('\n', s.file);
      std::fflush(s.file);
    }
    // Copies let a listener add, remove or emit without deadlock. One removed meanwhile can still
    // receive this event.
    for (auto& l : s.listeners) listeners.push_back(l.second);
  }
  for (auto& l : listeners) l(line);
}

}  // namespace hh
