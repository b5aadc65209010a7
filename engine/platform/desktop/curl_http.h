// The desktop's HTTP client: one blocking GET on libcurl (HTTPS checks the server's certificate
// against the system's authorities; no proxy, cookies or credentials), under every limit of
// HttpOptions, its deadline covering name lookup as well.
#pragma once

#include "engine/platform/http.h"

namespace hh {

// url: http:// or https://, optional port, path and query; the fragment is not sent. A URL with user
// credentials is refused.
HttpResult HttpGet(std::string_view url, const HttpOptions& options = {});

}  // namespace hh
