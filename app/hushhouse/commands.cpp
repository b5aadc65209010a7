/*
 * Turns command-line words into calls to the scene checker, the ad configuration preview and the
 * loopback server. Each command checks its words first and returns before doing any work when they
 * are wrong. Results go to out and diagnostics to err, so the output can be piped without messages
 * mixed in.
 */
#include "app/hushhouse/commands.h"

#include "app/hushhouse/config_server.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/json_record.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_file.h"
#include "game/monetization/AdConfigPreview.h"
#include "game/monetization/ServerIntegrationManager.h"

#include <charconv>

namespace hh {

int CheckScenesCommand(const std::string& dir, std::ostream& out, std::ostream& err) {
  const SceneFolderCheck check = CheckSceneFolder(dir);
  // An error here ends the command without the summary line; faults in single files are results
  // and go to out below.
  if (!check.error.empty()) {
    err << "check-scenes: " << check.error << "\n";
    return 1;
  }
  for (const std::string& fault : check.faults) out << fault << "\n";
  out << "check-scenes: " << check.files << " files, " << check.faults.size() << " faults\n";
  return check.Passed() ? 0 : 1;
}

int AdConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 || (args[0] != "--file" && args[0] != "--url")) {
    err << "usage: hushhouse adconfig (--file F | --url U)\n";
    return 2;
  }
  const AdConfigPreview preview =
      args[0] == "--file" ? AdConfigPreview::FromFile(args[1]) : AdConfigPreview::FromUrl(NativePlatform(), args[1]);
  using Outcome = AdConfigPreview::Outcome;
  // Unreadable and Unparsed return from here. The other two outcomes share the printing of
  // warnings and record below, and a failed download still ends with status 1 after its fallback
  // record is printed.
  switch (preview.outcome) {
    case Outcome::Unreadable:
      err << "adconfig: " << preview.reason << "\n";
      return 1;
    case Outcome::Unparsed:
      err << "adconfig: " << preview.reason << "; the record as shipped\n";
      out << ToJson(preview.record) << "\n";
      return 1;
    case Outcome::Applied:
    case Outcome::DownloadFailed:
      break;
  }
  for (const std::string& w : preview.warnings) err << "warning: " << w << "\n";
  out << ToJson(preview.record) << "\n";
  if (preview.outcome == Outcome::DownloadFailed) {
    err << "adconfig: the download failed: " << preview.reason << "; the fallback values\n";
    return 1;
  }
  return 0;
}

int ServeConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const char* usage = "usage: hushhouse serve-config FILE [--port P]\n";
  int port = ConfigServer::kDefaultPort;
  if (args.size() != 1 && !(args.size() == 3 && args[1] == "--port")) {
    err << usage;
    return 2;
  }
  if (args.size() == 3) {
    const std::string& p = args[2];
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
    // Parsing must use up the whole word: for "80x" it stops at the x, so end falls short and the
    // word is refused. A number too large for an int sets ec. Port 0 is refused too, although
    // Start would take it as a request for a free port.
    if (ec != std::errc() || end != p.data() + p.size() || port < 1 || port > 65535) {
      err << "serve-config: --port takes a number from 1 to 65535\n";
      return 2;
    }
  }
  std::string document, error;
  // The file is read once, before the server starts, so later edits to it are not served until the
  // command is run again.
  if (!ReadWholeFile(args[0], document, error)) {
    err << "serve-config: " << error << "\n";
    return 1;
  }
  // Size only earns a warning; the document is served all the same.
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
  // Wait blocks on the serving thread, which is why the line above is flushed first: a script
  // reading it through a pipe would otherwise not see the address.
  server.Wait();
  return 0;
}

}  // namespace hh
