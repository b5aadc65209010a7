// A program started by a test, with its standard output read line by line through a pipe (blocking
// reads: a line arrives when the child writes it) and its standard error in a file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> args, const std::filesystem::path& errFile);
  ~ChildProcess();  // kills the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // The next line without its newline; nothing once the child has closed its output.
  std::optional<std::string> ReadLine();
  // Every line still in the pipe, up to the end of the output (call after the child has ended).
  std::vector<std::string> Drain();
  void Kill(int signal);
  // Exit status, or 128 + signal.
  int Wait();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool waited_ = false;
  int status_ = -1;
};

}  // namespace reliability
