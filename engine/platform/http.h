// One blocking HTTP or HTTPS GET of a text body, on libcurl (HTTPS checks the server's certificate
// against the system's authorities; no proxy, cookies or credentials). Bounded in every direction: a
// connection timeout, a read timeout (silence on an open connection), an overall deadline across
// every phase (name lookup included) and redirect, a cap on the body size, a redirect limit.
// Never throws; every failure comes back as a result whose error text says why (refused, host not
// found, timed out, too large, HTTP status, too many redirects).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// url: http:// or https://, optional port, path and query; the fragment is not sent. A URL with user
// credentials is refused.
HttpResult HttpGet(std::string_view url, const HttpOptions& options = {});

}  // namespace hh
