// An HTTP or HTTPS GET of a text body as every platform makes it: bounded in every direction (a
// connection timeout, a read timeout for silence on an open connection, an overall deadline across
// every phase and redirect, a cap on the body size, a redirect limit), never throwing; every failure
// comes back as a result whose error text says why (refused, host not found, timed out, too large,
// HTTP status, too many redirects). Platform::StartHttpGet makes the request.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace hh {

struct HttpOptions {
  double connectTimeout = 10;  // seconds per connection attempt, name lookup included
  double readTimeout = 10;     // seconds of silence on an open connection
  double totalTimeout = 30;    // seconds for the whole request, redirects included
  size_t maxBodyBytes = size_t{4} << 20;  // a longer body is a failure; the download stops there
  int maxRedirects = 5;
};

struct HttpResult {
  bool ok = false;     // a 2xx answer whose whole body arrived
  int status = 0;      // status of the last answer; 0 when none arrived
  std::string body;    // the last answer's body (also for an error status)
  std::string error;   // empty when ok
};

// The failure texts every client gives for the limits of `options`; origin is scheme://host:port.
std::string HttpDeadlineError(const HttpOptions& options);
std::string HttpSilenceError(const std::string& origin, const HttpOptions& options);
std::string HttpTooLargeError(const HttpOptions& options);

// One GET in flight. Frames poll Done(); Wait() blocks until the answer on a platform that can
// block (desktop) and elsewhere only reports Done(); Result() is read once Done().
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual bool Done() = 0;
  virtual bool Wait() = 0;
  virtual HttpResult Result() = 0;
};

// A request that is over before it starts (a refused address): done at once with its result.
class FinishedHttpRequest : public HttpRequest {
 public:
  explicit FinishedHttpRequest(HttpResult result) : result_(std::move(result)) {}
  bool Done() override { return true; }
  bool Wait() override { return true; }
  HttpResult Result() override { return result_; }

 private:
  HttpResult result_;
};

}  // namespace hh
