// http:// and https:// addresses taken apart, for the HTTP client and the browser opener. Text with
// blanks, control characters or user credentials is not an address here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hh {

struct Url {
  std::string scheme;  // "http" or "https"
  std::string host;    // brackets kept for IPv6 literals
  int port = 0;        // the scheme's default when the address gives none
  std::string target;  // path and query, at least "/"; the fragment is dropped

  std::string Origin() const;  // scheme://host:port
};

std::optional<Url> ParseHttpUrl(std::string_view text);

// Whether text starts with http:// or https://, in any letter case.
bool HasHttpScheme(std::string_view text);

}  // namespace hh
