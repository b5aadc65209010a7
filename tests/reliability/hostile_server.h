// A TCP server on a free loopback port that answers every connection in a way of the test's choosing,
// each connection on a thread of its own: resets, trickles, floods, error pages, redirect loops.
// The handler gets the connection once the request's head has arrived, and a stop flag that turns
// true when the server is being destroyed (a handler that waits must watch it).
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace reliability {

class HostileServer {
 public:
  // fd: the connection; path: the request's target.
  using Handler = std::function<void(int fd, const std::string& path, const std::atomic<bool>& stopping)>;

  explicit HostileServer(Handler handler);
  ~HostileServer();
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;

  int Port() const { return port_; }
  std::string Url(std::string_view path = "/adconfig.json") const;
  int Connections() const { return connections_; }

  // Whole sends that give up quietly when the peer has gone; false then.
  static bool Send(int fd, std::string_view data);
  // Waits up to `seconds` of wall time, less when the server stops; false once stopping.
  static bool Pause(double seconds, const std::atomic<bool>& stopping);
  // Closes with an RST instead of an orderly end.
  static void Reset(int fd);

 private:
  void Serve();

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> connections_ = 0;
  std::thread thread_;
  std::vector<std::thread> workers_;  // touched by the accepting thread only, until it has ended
};

// A port on loopback that nothing listens on: connections are refused.
int ClosedPort();

}  // namespace reliability
