/*
 * Accepts loopback connections on one thread and gives each a worker, which reads the request's
 * head, passes its target to the handler and closes the socket when the handler returns, so a
 * handler must not close fd itself. The accept loop and the handlers share stopping_; the
 * destructor sets it and then waits for all of them to finish.
 */
#include "tests/reliability/hostile_server.h"

#include "engine/platform/socket_send.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace reliability {
namespace {

int ListenOnLoopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 in the zeroed address makes the system pick a free port, which getsockname reads back
  // below.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// The request's head (up to the blank line), or what arrived before the peer went quiet.
std::string ReadHead(int fd) {
  std::string head;
  char chunk[1024];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    head.append(chunk, static_cast<size_t>(n));
  }
  return head;
}

std::string TargetOf(const std::string& head) {
  size_t start = head.find(' ');
  if (start == std::string::npos) return "";
  size_t end = head.find(' ', start + 1);
  // For "GET /a HTTP/1.1" start is 3 and end is 6, so the two characters "/a" are returned.
  return head.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

}  // namespace

HostileServer::HostileServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = ListenOnLoopback(port_);
  if (listener_ >= 0) thread_ = std::thread([this] { Serve(); });
}

HostileServer::~HostileServer() {
  stopping_ = true;
  // The accepting thread is joined first because it adds to workers_; only then can the vector be
  // walked.
  if (thread_.joinable()) thread_.join();
  for (std::thread& worker : workers_) worker.join();
  if (listener_ >= 0) close(listener_);
}

std::string HostileServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void HostileServer::Serve() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;  // wakes to notice the stop flag
    int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    workers_.emplace_back([this, fd] {
      std::string head = ReadHead(fd);
      handler_(fd, TargetOf(head), stopping_);
      close(fd);
    });
  }
}

bool HostileServer::Send(int fd, std::string_view data) { return hh::SendAll(fd, data); }

bool HostileServer::Pause(double seconds, const std::atomic<bool>& stopping) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!stopping && std::chrono::steady_clock::now() < end) {
    // Sleeps in slices of 20 ms so that a stop is noticed early.
    poll(nullptr, 0, 20);
  }
  return !stopping;
}

void HostileServer::Reset(int fd) {
  // Lingering for zero seconds makes the worker's later close drop unsent data and send the RST.
  linger hard{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
}

int ClosedPort() {
  int port = 0;
  int fd = ListenOnLoopback(port);
  // Closing the listener frees the port just picked; the result is 0 if no listener could be
  // opened.
  if (fd >= 0) close(fd);
  return port;
}

}  // namespace reliability
