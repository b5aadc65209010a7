#include "engine/platform/open_url.h"

#include "engine/platform/log.h"
#include "engine/platform/url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

extern char** environ;

namespace hh {
namespace {

struct OpenerState {
  std::mutex mutex;
  UrlOpener opener;
  std::vector<std::string> opened;
};

OpenerState& State() {
  static OpenerState state;
  return state;
}

bool SystemOpen(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("Cannot start xdg-open for " + url + ": " + std::strerror(error));
    return false;
  }
  // Reaped aside so the opener, which may wait for the browser, never holds up the caller.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) { return ParseHttpUrl(url).has_value(); }

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Refused to open \"" + std::string(url) + "\": not an http:// or https:// address");
    return false;
  }
  UrlOpener opener;
  {
    std::lock_guard lock(State().mutex);
    opener = State().opener;
  }
  std::string text(url);
  return opener ? opener(text) : SystemOpen(text);
}

void SetUrlOpener(UrlOpener opener) {
  std::lock_guard lock(State().mutex);
  State().opener = std::move(opener);
}

void UseHeadlessUrlOpener() {
  SetUrlOpener([](const std::string& url) {
    Log::Info("Open URL: " + url);
    std::lock_guard lock(State().mutex);
    State().opened.push_back(url);
    return true;
  });
}

std::vector<std::string> OpenedUrls() {
  std::lock_guard lock(State().mutex);
  return State().opened;
}

}  // namespace hh
