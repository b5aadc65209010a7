/*
 * Serves the game's ad requests by passing them to network adapters according to the priorities
 * and switches in the shared MonetizationData. OnStart builds the adapters together, so before it,
 * or after it found no SDK, they are null and the load, show and hide calls do nothing.
 * Full-screen requests walk a list of network codes until one adapter has an ad ready. Banner
 * requests go to one configured network and keep a flag that separates the first show from later
 * moves. The data is read at each request, except the testing flag, which is fixed when the
 * adapters are built.
 */
#include "game/monetization/MonetizationManager.h"

#include "game/monetization/MonetizationData.h"
#include "engine/platform/log.h"
#include "sdk/api/sdks.h"

namespace HalvornMonetization {

// MData points at the shared record rather than a copy, so values written there after construction
// are seen by the next request. Both banner sizes use the same test unit.
MonetizationManager::MonetizationManager()
    : MData(&MonetizationData::Shared()),
      InterstitialTestID(sdk::primary::kTestInterstitialUnit),
      RewardedTestID(sdk::primary::kTestRewardedUnit),
      BannerTestID(sdk::primary::kTestBannerUnit),
      BigBannerTestID(sdk::primary::kTestBannerUnit) {}

MonetizationManager::~MonetizationManager() = default;

// The first manager to get here becomes the instance; a later one, for example from a scene
// entered again, destroys its own game object and leaves the pointer alone.
void MonetizationManager::OnCreate() {
  runtime().KeepAcrossScenes(&gameObject());
  if (instance) {
    hh::Destroy(&gameObject());
    return;
  }
  instance = this;
}

// Needs both SDKs: with either one absent no adapter is built, which is why the other methods can
// test one pointer for all of them.
void MonetizationManager::OnStart() {
  const sdk::Sdks& sdks = sdk::Bound();
  if (!sdks.primary || !sdks.video) {
    hh::Log::Error("MonetizationManager: no ad SDK was handed in; no ads this run");
    return;
  }
  sdk::primary::PrimaryAdsSdk& primary = *sdks.primary;
  const bool testing = MData->isTesting;  // read once; later changes rebuild nothing
  videoNetwork = std::make_unique<VideoNetworkMonetization>(*sdks.video, VideoNetworkGameId, testing);
  if (testing) {
    High = std::make_unique<PrimaryNetworkMonetization>(primary, InterstitialTestID, RewardedTestID);
    Med = std::make_unique<PrimaryNetworkMonetization>(primary, InterstitialTestID, RewardedTestID);
    Low = std::make_unique<PrimaryNetworkMonetization>(primary, InterstitialTestID, RewardedTestID);
    Banners = std::make_unique<PrimaryNetworkMonetization>(primary, BannerTestID, BigBannerTestID, BannerWidth, BannerHeight,
                                                           BigBannerWidth, BigBannerHeight);
  } else {
    High = std::make_unique<PrimaryNetworkMonetization>(primary, PrimaryHighInterstitialId, PrimaryHighRewardedId);
    Med = std::make_unique<PrimaryNetworkMonetization>(primary, PrimaryMedInterstitialId, PrimaryMedRewardedId);
    Low = std::make_unique<PrimaryNetworkMonetization>(primary, PrimaryLowInterstitialId, PrimaryLowRewardedId);
    Banners = std::make_unique<PrimaryNetworkMonetization>(primary, PrimaryBannerId, PrimaryBigBannerAdId, BannerWidth,
                                                           BannerHeight, BigBannerWidth, BigBannerHeight);
  }
  // Retries run as sequences of this component. Banners alone needs a runner, because the High,
  // Med and Low adapters are not asked for banner views here.
  Banners->SetSequenceRunner([this](hh::Sequence retry) { StartSequence(std::move(retry)); });
  primary.Initialize([](const sdk::primary::InitializationStatus&) {});
}

// ---- load steps ----

void MonetizationManager::LoadInterstitialMediation() {
  // The adapters are built together, so this one check also covers High, Med and Low.
  if (!videoNetwork) return;
  videoNetwork->LoadInterstitial();  // initialises the second SDK
  High->LoadInterstitial();
  Med->LoadInterstitial();
  Low->LoadInterstitial();
}

void MonetizationManager::LoadRewardedVideoMediation() {
  if (!High) return;
  High->LoadRewarded();
  Med->LoadRewarded();
  Low->LoadRewarded();
}

void MonetizationManager::LoadBanner() {
  if (!Banners) return;
  // Turns the current position index into an anchor; no banner is requested yet.
  Banners->AssignBannerPoition();
  videoNetwork->AssignBannerPoition();
}

void MonetizationManager::LoadBigBanner() {
  if (Banners) Banners->AssignBigBannerPoition();
}

// ---- waterfalls ----

AdsManager* MonetizationManager::ByCode(int code) const {
  // These codes are the ones the configuration reader stores for its priority words. An unknown
  // code gives null, which the waterfalls skip like a network with no ad.
  switch (code) {
    case 0: return videoNetwork.get();
    case 1: return High.get();
    case 2: return Med.get();
    case 3: return Low.get();
    default: return nullptr;
  }
}

bool MonetizationManager::SwitchInterstitial(int Priority) {
  AdsManager* network = ByCode(Priority);
  // On the primary adapters this question also starts a new load when no ad is ready, so a step
  // that is passed over may have one for a later request.
  if (!network || !network->IsInterstitialLoaded()) return false;
  network->ShowInterstitial();
  return true;
}

bool MonetizationManager::SwitchRewarded(int Priority) {
  AdsManager* network = ByCode(Priority);
  if (!network || !network->IsRewardedLoaded()) return false;
  network->ShowRewarded();
  return true;
}

void MonetizationManager::ShowInterstitial(bool AdCheck) {
  if (!AdCheck) return;
  PrioritySettingInterstitial(MData->FirstPriorityInterstitial, MData->SecondPriorityInterstitial,
                              MData->ThirdPriorityInterstitial, MData->FourthPriorityInterstitial);
}

void MonetizationManager::PrioritySettingInterstitial(int FirstPriority, int SecondPriority, int ThirdPriority,
                                                      int FourthPriority) {
  // Stops at the first network that shows. With codes 1, 2, 3, 0 and only Low loaded, High and Med
  // answer false and start loading, Low shows, and videoNetwork is not asked.
  for (int code : {FirstPriority, SecondPriority, ThirdPriority, FourthPriority})
    if (SwitchInterstitial(code)) return;
}

void MonetizationManager::ShowRewardedVideoMediation() {
  if (MData->RewardedVideo) PrioritySettingRewarded();
}

void MonetizationManager::PrioritySettingRewarded() {
  for (int code : {MData->FirstPriorityRewarded, MData->SecondPriorityRewarded, MData->ThirdPriorityRewarded,
                   MData->FourthPriorityRewarded})
    if (SwitchRewarded(code)) return;
}

// ---- standard banner ----

void MonetizationManager::ShowBanner(bool BannerCheck, int Position) {
  // A false switch actively hides the banner, so a banner left from an earlier screen goes away.
  if (BannerCheck) PriorityBanner(MData->FirstPriorityBanner, Position);
  else HideBanner();
}

void MonetizationManager::PriorityBanner(int priority, int Position) {
  if (!Banners) return;
  if (priority == 1) {
    Banners->BannerPositionIndex = Position;
    if (!bannerAlreadyShown) {
      bannerAlreadyShown = true;
      Banners->ShowBanner();
    }
    // Runs on the first show too: ShowBanner creates the view at the old anchor, and this call
    // applies the new index. On later calls it also brings back a hidden banner.
    Banners->ChangePositionBanner();
  } else if (priority == 0) {
    videoNetwork->BannerPositionIndex = Position;
    const bool first = !bannerAlreadyShown;
    if (first) {
      bannerAlreadyShown = true;
      // The show is a sequence here, so it can finish in a later frame while this method carries
      // on.
      StartSequence(videoNetwork->ShowBannerWhenReady());
    }
    videoNetwork->ChangePositionBanner();
    // A banner that a false switch hid comes back where a switch allows it, as on the primary network.
    if (!first) videoNetwork->ShowBanner();
  }
}

void MonetizationManager::HideBanner() {
  if (!Banners) return;
  // Hiding leaves bannerAlreadyShown set, so the next show moves and reveals the banner instead of
  // starting it again.
  if (MData->FirstPriorityBanner == 1) Banners->HideBanner();
  else if (MData->FirstPriorityBanner == 0) videoNetwork->HideBanner();
}

// ---- big banner ----

void MonetizationManager::ShowBigBanner(bool MdataCheck, int Position) {
  if (!Banners) return;
  if (MdataCheck) PriorityBigBanner(Position);
  else Banners->HideBigBanner();
}

void MonetizationManager::PriorityBigBanner(int Position) {
  Banners->BigBannerPositionIndex = Position;
  // The flag guards the creating call; repositioning runs each time and shows the view again after
  // a hide.
  if (!bigbannerbannerAlreadyShown) {
    bigbannerbannerAlreadyShown = true;
    Banners->ShowBigBanner();
  }
  Banners->ChangePositionBigBanner();
}

void MonetizationManager::HideBigBanner() {
  if (Banners) Banners->HideBigBanner();
}

}  // namespace HalvornMonetization
