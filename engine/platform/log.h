// Development log: debug, information, warning and error lines.
// Lines go to standard error through spdlog and to every registered sink (test captures, the event
// stream). Debug lines (per-frame traces) reach standard error only when verbose; sinks get every
// line and decide themselves. Depends on nothing of the runtime.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "debug", "info", "warning", "error"

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink. Sinks run on the calling thread, in the order they were added.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // Standard-error echo; on by default, tests and quiet runs turn it off.
  static void SetEcho(bool on);
  // Debug lines on standard error too (the --verbose option); off by default.
  static void SetVerbose(bool on);
  static bool Verbose();
};

// Collects every line while alive; for tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;  // exact text
  bool ContainsSubstring(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int id_;
};

}  // namespace hh
