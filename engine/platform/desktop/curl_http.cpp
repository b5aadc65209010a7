/*
 * Fetches a URL with blocking GETs and follows redirects itself. HttpGet parses the address, fixes
 * one deadline and calls GetOnce for each hop; a non-empty location coming back means there is a
 * further hop, whose URL ResolveRedirect works out. Within a hop, libcurl passes the answer to
 * OnHeader and OnBody, which fill the Transfer on GetOnce's stack, and the polling loop reads its
 * timestamp to detect silence. Failures, standard exceptions included, end up as text in
 * HttpResult.error.
 */
#include "engine/platform/desktop/curl_http.h"

#include "engine/platform/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace hh {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto kPollStep = std::chrono::milliseconds(20);  // how late a timeout may be noticed

// Global setup must happen once before any handle is made, and HttpGet may be entered from several
// threads at the same time.
void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
    // The query goes first so that a slash inside it is not taken for the path's last one:
    // "/a/b?x=/y" with location "c" gives "/a/c".
    std::string path = base.target.substr(0, base.target.find('?'));
    next.target = path.substr(0, path.rfind('/') + 1) + location;
  }
  next.target = next.target.substr(0, next.target.find('#'));
  return next;
}

bool IsRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// libcurl takes a timeout of 0 as its default or as no limit, so a tiny remainder such as 0.0004 s
// is raised to 1 ms.
long Millis(double seconds) { return static_cast<long>(std::max(seconds, 0.001) * 1000); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
         });
}

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n"), last = text.find_last_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// What one transfer collects through libcurl's callbacks.
struct Transfer {
  size_t maxBody = 0;
  std::string body;
  std::string location;
  bool tooLarge = false;
  // Updated by both callbacks and reset once the connection stands; GetOnce measures silence from
  // it.
  SteadyClock::time_point lastData;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  t.lastData = SteadyClock::now();
  if (StartsWithNoCase(line, "HTTP/")) t.location.clear();  // the head of a new answer
  if (StartsWithNoCase(line, "location:")) t.location = Trimmed(line.substr(9));
  if (StartsWithNoCase(line, "content-length:")) {
    // A declared length over the cap fails before any of the body is read.
    std::string declared = Trimmed(line.substr(15));
    // Numbers of up to 19 digits fit in 64 bits, so longer text is refused before stoull could
    // overflow. The "0" in front keeps stoull from throwing when there are no digits; such text
    // reads as 0.
    t.tooLarge = declared.size() > 19 || std::stoull("0" + declared) > t.maxBody;
    // Returning a count other than the one received makes libcurl abort the transfer.
    if (t.tooLarge) return 0;
  }
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  t.lastData = SteadyClock::now();
  // Needed besides the header check, as an answer may declare no length. A body of exactly maxBody
  // bytes still passes.
  if (t.body.size() + size * count > t.maxBody) {
    t.tooLarge = true;
    return 0;  // stops the transfer
  }
  t.body.append(data, size * count);
  return size * count;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// detail is libcurl's own message and can be empty; the default branch then falls back on the
// generic text for the code.
std::string Describe(CURLcode code, long osError, const char* detail, const Url& url) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      if (osError == ECONNREFUSED) return "connection refused by " + url.host + ":" + std::to_string(url.port);
      return "cannot connect to " + url.host + ":" + std::to_string(url.port) + ": " + detail;
    case CURLE_COULDNT_RESOLVE_HOST:
      return "host not found: " + url.host;
    case CURLE_OPERATION_TIMEDOUT:  // the connection phase, name lookup included
      return "request to " + url.Origin() + " failed: timed out (" + detail + ")";
    default:
      return "request to " + url.Origin() + " failed: " + (*detail ? detail : curl_easy_strerror(code));
  }
}

// One request without following redirects; `location` is set for a redirect answer. The loop is our
// own so that the deadline covers every phase (name lookup included) and silence is measured.
HttpResult GetOnce(const Url& url, const HttpOptions& options, SteadyClock::time_point deadline,
                   std::string& location) {
  HttpResult result;
  const std::string timedOut = HttpDeadlineError(options);
  double remaining = std::chrono::duration<double>(deadline - SteadyClock::now()).count();
  // Each hop gets what is left of the shared deadline; once nothing is left, no connection is
  // attempted.
  if (remaining <= 0) {
    result.error = timedOut;
    return result;
  }
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) {
    result.error = "cannot make a client for " + url.Origin();
    return result;
  }
  Transfer transfer{.maxBody = options.maxBodyBytes, .lastData = SteadyClock::now()};
  char detail[CURL_ERROR_SIZE] = "";
  std::string address = url.Origin() + url.target;
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, address.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect has to come back to HttpGet, which checks the new address and counts the hop.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_PROXY, "");  // a direct request, whatever the environment says
  // Keeps libcurl from using signals for its timeouts, which does not suit a process that runs
  // requests on several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // A lookup still running when the request ends is left to finish on its own thread instead of
  // being waited for: the deadline holds even against a name server that never answers.
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(std::min(options.connectTimeout, remaining)));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(remaining));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);
  curl_multi_add_handle(multi.get(), e);

  const auto silence = std::chrono::duration<double>(options.readTimeout);
  bool connected = false, expired = false, silent = false;
  for (int running = 1;;) {
    curl_multi_perform(multi.get(), &running);
    if (!running) break;
    auto now = SteadyClock::now();
    if (now >= deadline) {
      expired = true;
      break;
    }
    // Until the connection stands, the connect timeout is in charge. Silence is counted from that
    // moment on, so a TLS handshake, during which no callback runs, counts as silence too.
    if (!connected) {
      curl_off_t connectTime = 0;
      curl_easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &connectTime);
      connected = connectTime > 0;
      if (connected) transfer.lastData = now;
    } else if (now - transfer.lastData > silence) {
      silent = true;
      break;
    }
    // The cast cuts fractions of a millisecond, so 0.4 ms would become a wait of 0 and a busy
    // loop; the added 1 prevents that. Network activity ends the wait early.
    auto wait = std::min<SteadyClock::duration>(kPollStep, deadline - now);
    curl_multi_poll(multi.get(), nullptr, 0,
                    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + 1, nullptr);
  }
  // Stays CURLE_OK when the loop was left early, as no completion message exists then. The expired
  // and silent checks below must therefore come before the code is trusted as a success.
  CURLcode code = CURLE_OK;
  int left = 0;
  // Read before the handle is removed, because removal discards its message.
  if (CURLMsg* message = curl_multi_info_read(multi.get(), &left); message && message->msg == CURLMSG_DONE)
    code = message->data.result;
  curl_multi_remove_handle(multi.get(), e);

  // curl's own timer may fire a moment before ours: a timeout that ends the whole budget is ours.
  bool lateTimeout = code == CURLE_OPERATION_TIMEDOUT && SteadyClock::now() + kPollStep >= deadline;
  if (expired || lateTimeout) {
    result.error = timedOut;
    return result;
  }
  if (silent) {
    result.error = HttpSilenceError(url.Origin(), options);
    return result;
  }
  // Has to precede the general error branch: an abort from a callback surfaces as a plain write
  // error, which would hide the real reason.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = HttpTooLargeError(options);
    return result;
  }
  if (code != CURLE_OK) {
    long osError = 0;
    curl_easy_getinfo(e, CURLINFO_OS_ERRNO, &osError);
    result.error = Describe(code, osError, detail, url);
    return result;
  }
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  if (IsRedirect(status)) {
    location = transfer.location;
    // With location empty, HttpGet does not go on and returns this error to its caller.
    if (location.empty()) result.error = "redirect without a location";
    return result;
  }
  result.body = std::move(transfer.body);
  result.ok = status >= 200 && status < 300;
  if (!result.ok) result.error = "HTTP status " + std::to_string(status);
  return result;
}

}  // namespace

HttpResult HttpGet(std::string_view text, const HttpOptions& options) {
  try {
    std::optional<Url> url = ParseHttpUrl(text);
    if (!url) return {.error = "malformed or unsupported URL: \"" + std::string(text) + "\""};
    InitOnce();
    // Set once before the first hop, so redirects share the budget instead of renewing it.
    auto deadline = SteadyClock::now() + std::chrono::microseconds(static_cast<int64_t>(options.totalTimeout * 1e6));
    for (int hop = 0;; ++hop) {
      std::string location;
      HttpResult result = GetOnce(*url, options, deadline, location);
      if (location.empty()) return result;
      // With maxRedirects at 5, hops 0 to 5 make up to six requests, and a redirect answered to
      // the sixth is the failure.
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
