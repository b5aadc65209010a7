// ConfigServer: serves one configuration document on loopback for local testing, at every path, and
// `hushhouse serve-config FILE [--port P]` (ServeConfigMain) built on it. Bound to 127.0.0.1 only.
// Depends on cpp-httplib.
#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <vector>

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
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

// `args`: the words after "serve-config". Serves until the process is stopped.
int ServeConfigMain(const std::vector<std::string>& args, std::ostream& out = std::cout, std::ostream& err = std::cerr);
