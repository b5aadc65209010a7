/*
 * Words the limit failures in one place, so that clients report them alike.
 */
#include "engine/platform/http.h"

namespace hh {
namespace {

std::string Seconds(double s) {
  // to_string gives six decimals: "2.500000" is cut to "2.5", and "10.000000" to "10." and then
  // "10". The point stops the trimming, so the zero of 10 survives.
  std::string text = std::to_string(s);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text + " s";
}

}  // namespace

std::string HttpDeadlineError(const HttpOptions& options) {
  return "timed out: no answer within the total timeout of " + Seconds(options.totalTimeout);
}

std::string HttpSilenceError(const std::string& origin, const HttpOptions& options) {
  return "request to " + origin + " failed: timed out, no data for " + Seconds(options.readTimeout);
}

std::string HttpTooLargeError(const HttpOptions& options) {
  return "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
}

}  // namespace hh
