/*
 * Answers every GET with one document held in memory, from a background thread that listens on
 * loopback. Start stores the document, binds, then launches the thread; Stop ends the listening
 * and joins it. The command checks its arguments, reads the file, starts the server and blocks in
 * Wait.
 */
#include "game/monetization/ConfigServer.h"

#include "engine/platform/atomic_file.h"
#include "game/monetization/ServerIntegrationManager.h"

#include <httplib.h>

#include <charconv>
#include <thread>

// Defined here so that the header needs no httplib include.
struct ConfigServer::Impl {
  httplib::Server server;
  std::thread thread;
  std::string document;
};

ConfigServer::ConfigServer() : impl_(std::make_unique<Impl>()) {}

// Joins the thread before Impl goes; destroying a joinable std::thread would terminate the
// process.
ConfigServer::~ConfigServer() { Stop(); }

bool ConfigServer::Start(std::string document, int port) {
  // Stored before the thread starts, because the handler reads it from there.
  impl_->document = std::move(document);
  impl_->server.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(impl_->document, "application/json");
  });
  // Both branches yield the bound port or a negative number on failure.
  port_ = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1") : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ < 0) {
    port_ = 0;
    return false;
  }
  // Binding is already done, so the caller has learned of a busy port and Port() is valid before
  // listening begins.
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  return true;
}

void ConfigServer::Stop() {
  impl_->server.stop();
  Wait();
}

void ConfigServer::Wait() {
  // There is no thread to join after a failed Start or an earlier join.
  if (impl_->thread.joinable()) impl_->thread.join();
}

int ServeConfigMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const char* usage = "usage: hushhouse serve-config FILE [--port P]\n";
  int port = ConfigServer::kDefaultPort;
  if (args.size() != 1 && !(args.size() == 3 && args[1] == "--port")) {
    err << usage;
    return 2;
  }
  if (args.size() == 3) {
    const std::string& p = args[2];
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
    // The end check rejects trailing characters: "80a" parses as 80 but stops at the "a".
    if (ec != std::errc() || end != p.data() + p.size() || port < 1 || port > 65535) {
      err << "serve-config: --port takes a number from 1 to 65535\n";
      return 2;
    }
  }
  std::string document, error;
  if (!hh::ReadWholeFile(args[0], document, error)) {
    err << "serve-config: " << error << "\n";
    return 1;
  }
  // Only a warning: the document is still served, which lets the game's fallback be tried out.
  if (document.size() > ServerIntegrationManager::kMaxDocumentBytes)
    err << "serve-config: warning: the document is larger than the game accepts ("
        << ServerIntegrationManager::kMaxDocumentBytes << " bytes); the game will use its fallbacks\n";
  ConfigServer server;
  if (!server.Start(document, port)) {
    err << "serve-config: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  out << "Serving " << args[0] << " at http://127.0.0.1:" << server.Port() << "/adconfig.json (stop with Ctrl+C)\n"
      << std::flush;
  server.Wait();
  return 0;
}
