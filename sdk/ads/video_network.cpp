/*
 * Runs a network addressed by placement name, all on the caller's thread. Touch creates a
 * placement on first mention and starts its load; detail::Tick turns a due load into ready or
 * failed; a full-screen show uses up the readiness and touches the placement again for the next
 * load. Results come back through the close callback given to TestAds, or directly from Show when
 * nothing could be shown. The single banner is drawn from the session's flags by PlaceBanner.
 */
#include "sdk/ads/video_network.h"

#include "sdk/ads/ad_events.h"
#include "sdk/ads/ad_sim.h"
#include "sdk/ads/network_steps.h"
#include "sdk/ads/test_ads.h"

#include <map>
#include <vector>
#include <utility>

namespace sdk::video {
namespace {

constexpr const char* kNetwork = "video";

// A placement is idle, loading or ready, and `ready` and `loading` are never both true. `readyAt`
// and `fill` count only while loading.
struct Placement {
  bool ready = false;
  bool loading = false;
  double readyAt = 0;
  bool fill = true;
};

struct Session {
  bool initialized = false;
  bool testMode = false;
  // std::less<> allows a lookup by string_view without building a string. References to a map's
  // entries stay valid when others are added, which ShowPlacement relies on.
  std::map<std::string, Placement, std::less<>> placements;
  // The banner: made by the first show of a ready placement, then hidden and shown.
  std::string bannerPlacement;
  bool bannerMade = false;
  bool bannerVisible = false;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  // Zero means that no id has been taken yet; TestAds counts from 1.
  int bannerId = 0;
};

Session& S() {
  static Session session;
  return session;
}

// Kept apart from the session: the player's privacy choice outlives a restart of the SDK.
bool personalised = false;

void Call(const char* what, const char* format, std::string_view placement,
          const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
  EmitAdCall({kNetwork, what, format, "placement", placement, personalised}, extra);
}

void Event(const char* what, const char* format, std::string_view placement,
           const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
  EmitAdEvent({kNetwork, what, format, "placement", placement, personalised}, extra);
}

Anchor ToAnchor(BannerPosition p) {
  switch (p) {
    case BannerPosition::TopLeft: return Anchor::TopLeft;
    case BannerPosition::TopCenter: return Anchor::TopCenter;
    case BannerPosition::TopRight: return Anchor::TopRight;
    case BannerPosition::BottomLeft: return Anchor::BottomLeft;
    case BannerPosition::BottomCenter: return Anchor::BottomCenter;
    case BannerPosition::BottomRight: return Anchor::BottomRight;
    case BannerPosition::Center: return Anchor::Center;
  }
  return Anchor::BottomCenter;
}

// Starts loading a placement that is neither ready nor loading.
Placement& Touch(std::string_view id) {
  auto it = S().placements.find(id);
  if (it == S().placements.end()) it = S().placements.emplace(std::string(id), Placement{}).first;
  Placement& p = it->second;
  // Before Initialize the entry is just recorded, and Initialize starts its load later. After a
  // load without fill both flags are false, so the next Touch tries again.
  if (S().initialized && !p.ready && !p.loading) {
    AdSimEntry sim = AdSim::ForPlacement(id);
    p.loading = true;
    p.fill = sim.fill;
    // The placement becomes ready in Tick, so even with no latency it is not ready on return from
    // here.
    p.readyAt = sdk::NetworkSteps::Now() + sim.latency;
  }
  return p;
}

void PlaceBanner() {
  // The id is taken once and reused, so a later show replaces the same overlay banner.
  if (S().bannerId == 0) S().bannerId = TestAds::NewBannerId();
  if (S().bannerMade && S().bannerVisible)
    TestAds::PlaceBanner(S().bannerId, kNetwork, S().bannerPlacement, "banner", ToAnchor(S().bannerPosition),
                         Banner::kWidth, Banner::kHeight);
  else
    TestAds::RemoveBanner(S().bannerId);
}

// Shows a full-screen ad of a ready placement and starts loading the next one; false when it cannot.
bool ShowPlacement(std::string_view id, FullScreenAd ad, const char* format) {
  // Touch also starts a load if the placement is idle, so a show that fails as "not ready" can
  // succeed later.
  Placement& p = Touch(id);
  std::string reason = !S().initialized ? "not initialized" : !p.ready ? "not ready" : "";
  if (reason.empty() && AdSim::ForPlacement(id).failShow) reason = "show";
  // Tried last because success puts the ad on screen. A failure up to here leaves a ready
  // placement ready, so the show can be repeated without a new load.
  if (reason.empty() && !TestAds::ShowFullScreen(std::move(ad))) reason = "another ad is showing";
  if (!reason.empty()) {
    Event("failed", format, id, {{"reason", reason}});
    return false;
  }
  // Must precede Touch, which starts no load for a placement that is still ready.
  p.ready = false;
  Touch(id);
  Event("opened", format, id);
  return true;
}

}  // namespace

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Finished: return "finished";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Failed: return "failed";
  }
  return "?";
}

void Advertisement::Initialize(std::string_view gameId, bool testMode) {
  Call("initialize", "", "", {{"gameId", gameId}, {"test", testMode}});
  // A repeated call is written to the stream but changes nothing, the test flag included.
  if (S().initialized) return;
  // Set before the touches below, because Touch loads nothing until it is true. A name that occurs
  // in several of the lists loads once, as Touch skips one already loading.
  S().initialized = true;
  S().testMode = testMode;
  Touch(kDefaultPlacement);
  for (const char* id : kDashboardPlacements) Touch(id);
  for (auto& [id, entry] : AdSim::Settings().placements) Touch(id);
  // Touch finds each of these ids in the map, so it inserts nothing while the loop walks it.
  for (auto& [id, placement] : S().placements) Touch(id);  // also those asked about before
}

bool Advertisement::IsInitialized() { return S().initialized; }
bool Advertisement::TestMode() { return S().testMode; }
void Advertisement::SetPersonalisedAds(bool consent) { personalised = consent; }
bool Advertisement::PersonalisedAds() { return personalised; }
bool Advertisement::IsReady() { return IsReady(kDefaultPlacement); }

bool Advertisement::IsReady(std::string_view placementId) {
  // Asking has an effect: it starts a load for an idle placement, so repeated polling also retries
  // after a load without fill.
  return S().initialized && Touch(placementId).ready;
}

void Advertisement::Show() {
  Call("show", "interstitial", kDefaultPlacement);
  std::string id = kDefaultPlacement;
  ShowPlacement(id, {FullScreenKind::Interstitial, kNetwork, id, 0, nullptr,
                     [id](bool) { Event("closed", "interstitial", id); }},
                "interstitial");
}

void Advertisement::Show(std::string_view placementId, ShowOptions options) {
  Call("show", "rewarded", placementId);
  std::string id(placementId);
  // Holds copies of the id and the callback, since the close comes after Show has returned and the
  // caller's view may be gone.
  auto report = [id, callback = options.resultCallback](ShowResult result) {
    Event("result", "rewarded", id, {{"result", ShowResultName(result)}});
    if (callback) callback(result);
  };
  FullScreenAd ad{FullScreenKind::RewardedVideo, kNetwork, id, AdSim::ForPlacement(id).video, nullptr,
                  [id, report](bool watched) {
                    // The stream gets "closed", then "result", and then the callback runs. TestAds
                    // has emptied its slot by then, so the callback may show another ad.
                    Event("closed", "rewarded", id);
                    report(watched ? ShowResult::Finished : ShowResult::Skipped);
                  }};
  // A refused ad's close callback does not run, so Failed is reported here, before Show returns.
  if (!ShowPlacement(id, std::move(ad), "rewarded")) report(ShowResult::Failed);
}

void Banner::SetPosition(BannerPosition position) {
  Call("position", "banner", S().bannerPlacement, {{"position", AnchorName(ToAnchor(position))}});
  // Kept even when no banner has been made; the next show uses it.
  S().bannerPosition = position;
  PlaceBanner();
}

void Banner::Show(std::string_view placementId) {
  Call("show", "banner", placementId);
  // An unready placement leaves a banner already on screen as it was. Showing a banner does not
  // use up the placement's readiness.
  if (!S().initialized || !Touch(placementId).ready) return;
  S().bannerPlacement = std::string(placementId);
  S().bannerMade = true;
  S().bannerVisible = true;
  PlaceBanner();
}

// Both forms take the banner off the screen, and a later Show sets both flags again.
void Banner::Hide(bool destroy) {
  Call("hide", "banner", S().bannerPlacement);
  S().bannerVisible = false;
  if (destroy) S().bannerMade = false;
  PlaceBanner();
}

bool Banner::IsShowing() { return S().bannerMade && S().bannerVisible; }
BannerPosition Banner::Position() { return S().bannerPosition; }

namespace detail {

void Tick() {
  double now = sdk::NetworkSteps::Now();
  for (auto& [id, p] : S().placements) {
    if (!p.loading || p.readyAt > now) continue;
    p.loading = false;
    // The outcome was fixed when the load began. A failed placement stays idle until something
    // touches it again.
    p.ready = p.fill;
    if (p.fill) Event("loaded", "", id);
    else Event("failed", "", id, {{"reason", "no fill"}});
  }
}

// The id outlives the session so that the banner keeps its number. The overlay itself is not
// touched here.
void ResetSession() {
  int bannerId = S().bannerId;
  S() = Session{};
  S().bannerId = bannerId;
}

}  // namespace detail
}  // namespace sdk::video
