/*
 * Each line passes through Write, which copies the sink list and the echo decision under one lock,
 * then prints and calls the sinks under a second one. The settings lock is free by then, so a sink
 * may itself log, add or remove sinks, or change the settings without deadlock. LogCapture is a
 * sink tied to an object's lifetime: it registers on construction and leaves on destruction.
 */
#include "engine/platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace hh {
namespace {

struct LogState {
  // Guards the sinks, the id counter and both flags; the console is created and used with
  // `writing` held instead.
  std::mutex mutex;
  // Held while a line goes out, so that lines written from two threads (the sound device opens on a
  // helper thread at start) reach the console and every sink whole and in one order. A sink may log.
  std::recursive_mutex writing;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
  bool verbose = false;
  std::shared_ptr<spdlog::logger> console;
};

// Built on first use, so code that logs while other statics are being initialised finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::logger& Console(LogState& s) {
  if (!s.console) {
    // spdlog registers the name and throws if it is already taken, so the logger is made once and
    // kept.
    s.console = spdlog::stderr_color_mt("hushhouse");
    s.console->set_pattern("[%l] %v");
    s.console->set_level(spdlog::level::debug);  // which lines get here is decided in Write
  }
  return *s.console;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::vector<Sink> sinks;
  bool echo;
  {
    std::lock_guard lock(s.mutex);
    // Works on a copy, so a sink that removes itself does not disturb the loop below.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    echo = s.echo && (level != LogLevel::Debug || s.verbose);
  }
  std::string line(text);
  std::lock_guard out(s.writing);
  if (echo) {
    auto& console = Console(s);
    switch (level) {
      // Passed as a plain string, not as a format, so braces in the text print as they are.
      case LogLevel::Debug: console.debug(line); break;
      case LogLevel::Info: console.info(line); break;
      case LogLevel::Warning: console.warn(line); break;
      case LogLevel::Error: console.error(line); break;
    }
  }
  for (auto& sink : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

void Log::SetVerbose(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.verbose = on;
}

bool Log::Verbose() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.verbose;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why a capture cannot be copied.
  id_ = Log::AddSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.level == level && l.text == text; });
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

}  // namespace hh
