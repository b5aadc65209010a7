/*
 * Takes an address apart from front to back: the scheme, then the authority up to the first slash,
 * question mark or hash, then the target. Whatever does not fit is refused with nullopt instead of
 * being repaired.
 */
#include "engine/platform/url.h"

#include <algorithm>
#include <cctype>

namespace hh {
namespace {

bool IsSafeText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative and count as blanks without this
    // cast.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

// Only text is lowered, so prefix has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string Url::Origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

bool HasHttpScheme(std::string_view text) {
  return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

std::optional<Url> ParseHttpUrl(std::string_view text) {
  if (!IsSafeText(text) || !HasHttpScheme(text)) return std::nullopt;
  Url url;
  url.scheme = StartsWithNoCase(text, "https://") ? "https" : "http";
  url.port = url.scheme == "https" ? 443 : 80;
  text.remove_prefix(url.scheme.size() + 3);

  size_t end = text.find_first_of("/?#");
  std::string_view authority = text.substr(0, end);
  std::string_view rest = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  size_t hostEnd = authority.rfind(':');
  // Colons inside brackets belong to the address, so the port is looked for after the closing one:
  // "[::1]:8080" closes at 4 and hostEnd becomes 5. Empty brackets are refused by close < 2.
  if (authority.starts_with('[')) {
    size_t close = authority.find(']');
    if (close == std::string_view::npos || close < 2) return std::nullopt;
    hostEnd = close + 1 == authority.size() ? std::string_view::npos : close + 1;
    if (hostEnd != std::string_view::npos && authority[hostEnd] != ':') return std::nullopt;
  }
  url.host = std::string(authority.substr(0, hostEnd));
  if (url.host.empty()) return std::nullopt;
  if (hostEnd != std::string_view::npos) {
    std::string_view digits = authority.substr(hostEnd + 1);
    // Five digits at most keep std::stoi within int; 99999 passes here and is refused by the range
    // check.
    if (!IsDigits(digits) || digits.size() > 5) return std::nullopt;
    url.port = std::stoi(std::string(digits));
    if (url.port < 1 || url.port > 65535) return std::nullopt;
  }
  url.target = std::string(rest.substr(0, rest.find('#')));
  if (url.target.empty() || url.target.front() == '?') url.target.insert(0, "/");
  return url;
}

}  // namespace hh
