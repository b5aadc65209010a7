/*
 * Checks an address, then hands it to the replacement opener if one is set, otherwise to the
 * active platform. The replacement and the list of recorded addresses share one mutex.
 */
#include "engine/platform/open_url.h"

#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/url.h"

#include <mutex>
#include <utility>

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

}  // namespace

bool IsOpenableUrl(std::string_view url) { return ParseHttpUrl(url).has_value(); }

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Refused to open \"" + std::string(url) + "\": not an http:// or https:// address");
    return false;
  }
  // Copied out and called with the lock released: the headless opener takes the same non-recursive
  // mutex to record the address and would deadlock otherwise.
  UrlOpener opener;
  {
    std::lock_guard lock(State().mutex);
    opener = State().opener;
  }
  std::string text(url);
  return opener ? opener(text) : ActivePlatform().OpenUrl(text);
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
