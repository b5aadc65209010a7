// A GET through the browser's fetch, under the same limits as the desktop client: the connection
// timeout until the answer's head, the read timeout between pieces of the body, the overall deadline,
// the body cap (a declared length over it fails before the body is read). The browser follows
// redirects itself, up to its own limit. Polled from frames; nothing waits.
#pragma once

#include "engine/platform/http.h"

#include <memory>
#include <string>

namespace hh {

std::unique_ptr<HttpRequest> StartFetch(const std::string& url, const HttpOptions& options);

}  // namespace hh
