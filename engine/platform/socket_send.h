// Writing a whole buffer to a connected socket, for the small servers of the tools and the tests.
#pragma once

#include <string_view>

namespace hh {

// Sends every byte of `data` to the socket `fd`, going on after interrupted and partial writes. False
// when the peer is gone or the socket fails; never raises SIGPIPE.
bool SendAll(int fd, std::string_view data);

}  // namespace hh
