/*
 * Runs a GET in the page's script and lets C++ poll for its outcome. Starting a request puts an
 * entry in a table on Module and hands back its id; timers and the fetch itself then race to set
 * the entry's end code, and the first one to do so wins. FetchRequest holds the id, reads the
 * entry through the small accessor functions, turns the end code into an HttpResult, and removes
 * the entry when destroyed.
 */
#include "engine/platform/web/fetch_request.h"

#include "engine/platform/url.h"

#include <emscripten.h>

#include <optional>

namespace hh {
namespace {

// How a fetch ended, as the page's script reports it.
enum FetchEnd { kPending = -1, kAnswered = 0, kDeadline = 1, kSilence = 2, kConnect = 3, kTooLarge = 4, kFailed = 5 };

// The page keeps each request"s outcome until it is taken; the bytes are the body, or for kFailed
// the browser's reason.
EM_JS(int, hh_fetch_start, (const char* url, double connect, double read, double total, double cap), {
  const all = Module.hushhouseFetches || (Module.hushhouseFetches = { next: 1, table: new Map() });
  const id = all.next++;
  const entry = { end: -1, status: 0, bytes: new Uint8Array(0), controller: new AbortController() };
  all.table.set(id, entry);
  let timer = 0;
  const stop = (end) => { if (entry.end < 0) { entry.end = end; entry.controller.abort(); } };
  const totalTimer = setTimeout(() => stop(1), total * 1000);
  const silence = (end, seconds) => { clearTimeout(timer); timer = setTimeout(() => stop(end), seconds * 1000); };
  const settle = (end, bytes) => {
    clearTimeout(timer);
    clearTimeout(totalTimer);
    if (entry.end < 0) { entry.end = end; entry.bytes = bytes; }
  };
  silence(3, Math.min(connect, total));
  (async () => {
    try {
      // The async function runs synchronously as far as its first await, so the address is decoded
      // before hh_fetch_start returns. That matters because the caller passes the c_str() of a
      // temporary string.
      const response = await fetch(UTF8ToString(url), { signal: entry.controller.signal, credentials: "omit",
                                                        cache: "no-store", redirect: "follow" });
      entry.status = response.status;
      const declared = Number(response.headers.get("content-length"));
      // A missing content-length reads as 0 and an unreadable one as NaN; neither exceeds the cap,
      // so such bodies are limited only by the running count below.
      if (declared > cap) { settle(4, new Uint8Array(0)); entry.controller.abort(); return; }
      const reader = response.body.getReader();
      const pieces = [];
      let size = 0;
      for (;;) {
        // Restarted before each piece. The first call also replaces the connection timer, so from
        // here on a stall ends as 2 instead of 3.
        silence(2, read);
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > cap) { settle(4, new Uint8Array(0)); entry.controller.abort(); return; }
        pieces.push(value);
      }
      const body = new Uint8Array(size);
      let at = 0;
      for (const piece of pieces) { body.set(piece, at); at += piece.length; }
      settle(0, body);
    } catch (error) {
      // An abort from a timer also lands here, as a rejected fetch or read. stop has set entry.end
      // by then, so settle leaves the timer's code in place and 5 remains for genuine failures.
      settle(5, new TextEncoder().encode(String(error && error.message || error)));
    }
  })();
  return id;
});

// The accessors look the entry up without a check, so an id is good only until hh_fetch_drop.
EM_JS(int, hh_fetch_end, (int id), { return Module.hushhouseFetches.table.get(id).end; });
EM_JS(int, hh_fetch_status, (int id), { return Module.hushhouseFetches.table.get(id).status; });
EM_JS(int, hh_fetch_size, (int id), { return Module.hushhouseFetches.table.get(id).bytes.length; });
// Writes as many bytes as hh_fetch_size reports, with no terminator; out must have room for them.
EM_JS(void, hh_fetch_copy, (int id, char* out), { HEAPU8.set(Module.hushhouseFetches.table.get(id).bytes, out); });

// Forgets a request; one still running is stopped.
EM_JS(void, hh_fetch_drop, (int id), {
  const entry = Module.hushhouseFetches.table.get(id);
  if (entry.end < 0) { entry.end = 5; entry.controller.abort(); }
  Module.hushhouseFetches.table.delete(id);
});

// Owns one table entry for its whole life, so destroying a request that is still running also
// aborts its fetch.
class FetchRequest : public HttpRequest {
 public:
  FetchRequest(const Url& url, const HttpOptions& options)
      : origin_(url.Origin()),
        options_(options),
        id_(hh_fetch_start((origin_ + url.target).c_str(), options.connectTimeout, options.readTimeout,
                           options.totalTimeout, static_cast<double>(options.maxBodyBytes))) {}
  ~FetchRequest() override { hh_fetch_drop(id_); }

  bool Done() override { return hh_fetch_end(id_) != kPending; }
  bool Wait() override { return Done(); }  // the browser answers only between frames
  HttpResult Result() override {
    HttpResult result;
    const int end = hh_fetch_end(id_);
    if (end == kPending) return {.error = "request to " + origin_ + " has not been answered yet"};
    // Copied out before the switch because both an answer's body and a failure's reason travel in
    // these bytes. The entry stays in the table, so Result can be asked again.
    std::string bytes(static_cast<size_t>(hh_fetch_size(id_)), '\0');
    if (!bytes.empty()) hh_fetch_copy(id_, bytes.data());
    switch (end) {
      case kAnswered:
        result.status = hh_fetch_status(id_);
        result.body = std::move(bytes);
        // An answer outside 200 to 299 keeps its status and body: a 404 gives ok false, the error
        // "HTTP status 404" and whatever page came with it.
        result.ok = result.status >= 200 && result.status < 300;
        if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
        return result;
      case kDeadline:
        return {.error = HttpDeadlineError(options_)};
      case kSilence:
        return {.error = HttpSilenceError(origin_, options_)};
      case kConnect:
        return {.error = "request to " + origin_ + " failed: timed out (no answer within the connection timeout)"};
      case kTooLarge:
        return {.error = HttpTooLargeError(options_)};
      default:
        return {.error = "request to " + origin_ + " failed: " + bytes};
    }
  }

 private:
  // Has to stay declared before id_, whose initialiser reads it: members are initialised in order
  // of declaration.
  std::string origin_;
  HttpOptions options_;
  int id_;
};

}  // namespace

std::unique_ptr<HttpRequest> StartFetch(const std::string& text, const HttpOptions& options) {
  std::optional<Url> url = ParseHttpUrl(text);
  // A refused address still yields a request object, so callers meet this error in the result like
  // any other.
  if (!url) return std::make_unique<FinishedHttpRequest>(HttpResult{.error = "malformed or unsupported URL: \"" + text + "\""});
  return std::make_unique<FetchRequest>(*url, options);
}

}  // namespace hh
