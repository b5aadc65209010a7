#include "engine/platform/http.h"

#include "engine/platform/url.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace hh {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A Location header against the URL that answered with it.
std::optional<Url> ResolveRedirect(const Url& base, const std::string& location) {
  bool hasScheme = location.find(':') < location.find_first_of("/?#");
  if (hasScheme) return ParseHttpUrl(location);
  if (location.starts_with("//")) return ParseHttpUrl(base.scheme + ":" + location);
  // A relative reference keeps the origin; checking it as part of an address applies the same rules.
  if (!ParseHttpUrl(base.Origin() + "/" + location)) return std::nullopt;
  Url next = base;
  if (location.starts_with('/')) {
    next.target = location;
  } else {
    std::string path = base.target.substr(0, base.target.find('?'));
    next.target = path.substr(0, path.rfind('/') + 1) + location;
  }
  next.target = next.target.substr(0, next.target.find('#'));
  return next;
}

std::chrono::microseconds Micros(double seconds) {
  return std::chrono::microseconds(static_cast<int64_t>(std::max(seconds, 0.001) * 1e6));
}

// Stops the client's transfer once the deadline passes: a server that trickles bytes keeps resetting
// the read timeout, so only an outside stop bounds the whole request.
class Watchdog {
 public:
  Watchdog(httplib::Client& client, SteadyClock::time_point deadline)
      : thread_([this, &client, deadline] {
          std::unique_lock lock(mutex_);
          if (wake_.wait_until(lock, deadline, [this] { return done_; })) return;
          expired_ = true;
          // Repeated because a stop that lands while connecting has no socket to close yet.
          do client.stop();
          while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; }));
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  bool Expired() const { return expired_; }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> expired_ = false;
  std::thread thread_;
};

bool IsRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

std::string Seconds(double s) {
  std::string text = std::to_string(s);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text + " s";
}

// One request without following redirects; `location` is set for a redirect answer.
HttpResult GetOnce(const Url& url, const HttpOptions& options, SteadyClock::time_point deadline,
                   std::string& location) {
  HttpResult result;
  double remaining = std::chrono::duration<double>(deadline - SteadyClock::now()).count();
  if (remaining <= 0) {
    result.error = "no answer within the total timeout of " + Seconds(options.totalTimeout);
    return result;
  }
  httplib::Client client(url.Origin());
  if (!client.is_valid()) {
    result.error = "cannot make a client for " + url.Origin();
    return result;
  }
  // The watchdog bounds reads by the deadline; a connection attempt it cannot stop, so that is clamped.
  client.set_connection_timeout(Micros(std::min(options.connectTimeout, remaining)));
  client.set_read_timeout(Micros(options.readTimeout));
  client.set_write_timeout(Micros(options.readTimeout));
  client.set_follow_location(false);

  bool tooLarge = false;
  std::optional<httplib::Result> response;
  {
    Watchdog watchdog(client, deadline);
    response.emplace(client.Get(
        url.target,
        [&](const httplib::Response& head) {
          // A declared length over the cap fails before any of the body is read.
          if (head.has_header("Content-Length")) {
            std::string declared = head.get_header_value("Content-Length");
            tooLarge = declared.size() > 19 || std::stoull("0" + declared) > options.maxBodyBytes;
          }
          return !tooLarge && !watchdog.Expired();
        },
        [&](const char* data, size_t length) {
          if (result.body.size() + length > options.maxBodyBytes) tooLarge = true;
          if (tooLarge || watchdog.Expired()) return false;
          result.body.append(data, length);
          return true;
        }));
    bool connectCutShort = !*response && response->error() == httplib::Error::ConnectionTimeout &&
                           remaining < options.connectTimeout;
    if (watchdog.Expired() || connectCutShort) {
      result.error = "no answer within the total timeout of " + Seconds(options.totalTimeout);
      result.body.clear();
      return result;
    }
  }
  if (tooLarge) {
    result.error = "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    result.body.clear();
    return result;
  }
  httplib::Result& res = *response;
  if (!res) {
    result.error = "request to " + url.Origin() + " failed: " + httplib::to_string(res.error());
    result.body.clear();
    return result;
  }
  result.status = res->status;
  if (IsRedirect(res->status)) {
    location = res->get_header_value("Location");
    if (location.empty()) result.error = "redirect without a location";
    return result;
  }
  result.ok = res->status >= 200 && res->status < 300;
  if (!result.ok) result.error = "HTTP status " + std::to_string(res->status);
  return result;
}

}  // namespace

HttpResult HttpGet(std::string_view text, const HttpOptions& options) {
  try {
    std::optional<Url> url = ParseHttpUrl(text);
    if (!url) return {.error = "malformed or unsupported URL: \"" + std::string(text) + "\""};
    auto deadline = SteadyClock::now() + Micros(options.totalTimeout);
    for (int hop = 0;; ++hop) {
      std::string location;
      HttpResult result = GetOnce(*url, options, deadline, location);
      if (location.empty()) return result;
      if (hop >= options.maxRedirects)
        return {.status = result.status, .error = "too many redirects (more than " + std::to_string(options.maxRedirects) + ")"};
      url = ResolveRedirect(*url, location);
      if (!url) return {.status = result.status, .error = "redirect to a malformed or unsupported URL: \"" + location + "\""};
    }
  } catch (const std::exception& e) {
    return {.error = std::string("HTTP client failure: ") + e.what()};
  }
}

}  // namespace hh
