// ConfigServer: serves one configuration document on loopback for local testing, at every path
// (`hushhouse serve-config`, and tests). Bound to 127.0.0.1 only; one connection at a time, each
// answered with the document and closed. Depends on POSIX sockets only, so the game carries no HTTP
// server library.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class ConfigServer {
 public:
  static constexpr int kDefaultPort = 8765;  // the port of the shipped configuration address

  ConfigServer();
  ~ConfigServer();  // stops serving
  ConfigServer(const ConfigServer&) = delete;
  ConfigServer& operator=(const ConfigServer&) = delete;

  // Port 0 picks a free port. False when the port cannot be bound.
  bool Start(std::string document, int port);
  void Stop();
  int Port() const { return port_; }
  void Wait();  // until stopped

 private:
  void Serve();
  void Answer(int connection) const;

  std::string document_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};
