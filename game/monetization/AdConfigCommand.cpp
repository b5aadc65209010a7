/*
 * Runs a configuration document through the loader's own parse and apply steps and prints the
 * resulting record. Records and JSON go to out, faults and warnings to err, so the output can be
 * piped on its own.
 */
#include "game/monetization/AdConfigCommand.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/json_record.h"
#include "game/monetization/MonetizationData.h"
#include "game/monetization/ServerIntegrationManager.h"

int AdConfigMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 || (args[0] != "--file" && args[0] != "--url")) {
    err << "usage: hushhouse adconfig (--file F | --url U)\n";
    return 2;
  }
  std::string text, failure;
  if (args[0] == "--file") {
    std::string error;
    if (!hh::ReadWholeFile(args[1], text, error)) {
      err << "adconfig: " << error << "\n";
      return 1;
    }
    // Emptied text skips the parse and takes the fallbacks, but failure stays empty, so the status
    // is still 0.
    if (text.size() > ServerIntegrationManager::kMaxDocumentBytes) text.clear();  // as the game's download would
  } else {
    text = ServerIntegrationManager::DownloadText(args[1], failure);
  }

  MonetizationData record = MonetizationData::Shipped();
  ServerDataAds data;  // an empty text is a failed download: every fallback
  std::string fault;
  std::vector<std::string> warnings;
  // On a fault the record has not been touched by Apply, and the warnings gathered so far are not
  // printed.
  if (!text.empty() && !ServerIntegrationManager::ParseDocument(text, data, fault, &warnings)) {
    err << "adconfig: " << fault << "; the record as shipped\n";
    out << hh::ToJson(record) << "\n";
    return 1;
  }
  ServerIntegrationManager::Apply(data, record, &warnings);
  for (const std::string& w : warnings) err << "warning: " << w << "\n";
  out << hh::ToJson(record) << "\n";
  // Checked after printing, so a failed download still yields a record before status 1.
  if (!failure.empty()) {
    err << "adconfig: the download failed: " << failure << "; the fallback values\n";
    return 1;
  }
  return 0;
}
