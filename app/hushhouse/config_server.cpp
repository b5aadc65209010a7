#include "app/hushhouse/config_server.h"

#include "engine/platform/socket_send.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kPollMillis = 50;          // how soon a stop is noticed
constexpr int kRequestMillis = 2000;     // a client that sends no request head in time is dropped
constexpr size_t kMaxHeadBytes = 16384;  // a longer request head is not read further

}  // namespace

ConfigServer::ConfigServer() = default;

ConfigServer::~ConfigServer() { Stop(); }

bool ConfigServer::Start(std::string document, int port) {
  document_ = std::move(document);
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int reuse = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t length = sizeof addr;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    return false;
  }
  port_ = ntohs(addr.sin_port);
  stopping_ = false;
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void ConfigServer::Stop() {
  stopping_ = true;
  Wait();
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
}

void ConfigServer::Wait() {
  if (thread_.joinable()) thread_.join();
}

void ConfigServer::Serve() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, kPollMillis) <= 0) continue;
    int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

void ConfigServer::Answer(int connection) const {
  // Whatever the request, once its head is in: the document.
  std::string head;
  char chunk[1024];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHeadBytes) {
    pollfd p{connection, POLLIN, 0};
    if (poll(&p, 1, kRequestMillis) <= 0) return;
    ssize_t n = recv(connection, chunk, sizeof chunk, 0);
    if (n <= 0) return;
    head.append(chunk, static_cast<size_t>(n));
  }
  // Any page may read the document: the game in a browser fetches it from another origin.
  hh::SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nAccess-Control-Allow-Origin: *\r\n"
                          "Content-Length: " + std::to_string(document_.size()) + "\r\nConnection: close\r\n\r\n" + document_);
  shutdown(connection, SHUT_WR);
}
