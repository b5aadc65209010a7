/*
 * Builds a preview from a file or a download; both routes end in Resolve, which parses the text
 * and applies it to the shipped record. The outcome starts as Applied and is changed only where a
 * step fails.
 */
#include "game/monetization/AdConfigPreview.h"

#include "engine/platform/atomic_file.h"
#include "game/monetization/ServerIntegrationManager.h"

AdConfigPreview AdConfigPreview::FromFile(const std::string& path) {
  AdConfigPreview preview;
  std::string text;
  if (!hh::ReadWholeFile(path, text, preview.reason)) {
    preview.outcome = Outcome::Unreadable;
    return preview;
  }
  if (text.size() > ServerIntegrationManager::kMaxDocumentBytes) text.clear();  // as the game's download would
  preview.Resolve(text);
  return preview;
}

AdConfigPreview AdConfigPreview::FromUrl(hh::Platform& platform, const std::string& url) {
  AdConfigPreview preview;
  std::string failure;
  std::string text = ServerIntegrationManager::DownloadText(platform, url, failure);
  preview.Resolve(text);
  // Empty text leaves Resolve's outcome at Applied, so the download failure is recorded here; an
  // Unparsed outcome keeps its own reason.
  if (preview.outcome == Outcome::Applied && !failure.empty()) {
    preview.outcome = Outcome::DownloadFailed;
    preview.reason = failure;
  }
  return preview;
}

void AdConfigPreview::Resolve(const std::string& text) {
  ServerDataAds data;  // an empty text is a failed download: every fallback
  std::string fault;
  if (!text.empty() && !ServerIntegrationManager::ParseDocument(text, data, fault, &warnings)) {
    outcome = Outcome::Unparsed;
    reason = fault;
    // Parsing may have added warnings before it failed; they are dropped, and the return leaves
    // the record as shipped.
    warnings.clear();
    return;
  }
  ServerIntegrationManager::Apply(data, record, &warnings);
}
