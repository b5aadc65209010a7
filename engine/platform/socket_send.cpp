/*
 * Calls send repeatedly, shrinking the view of unsent bytes until it is empty.
 */
#include "engine/platform/socket_send.h"

#include <sys/socket.h>

#include <cerrno>

namespace hh {

bool SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // Earlier passes may already have sent part of the data.
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace hh
