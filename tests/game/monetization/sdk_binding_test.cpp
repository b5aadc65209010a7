// The game reaches the ad SDKs only through the bindings handed in (sdk/api): another binding serves
// it in place of the stand-ins, and with none the game goes on without ads.
#include "engine/platform/log.h"
#include "sdk/api/sdks.h"
#include "tests/game/core/game_fixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the game asks for; its ads never load.
struct Calls {
  // One entry for each recorded call, in the order made and naming its unit or game id, such as
  // "load high-int". Both recorders of a test write to the same list.
  std::vector<std::string> made;
};

// An interstitial or a rewarded video.
template <class Ad>
class RecordedAd : public Ad {
 public:
  RecordedAd(Calls& calls, std::string unit) : calls_(calls), unit_(std::move(unit)) {}
  void LoadAd(const sdk::primary::AdRequest&) override { calls_.made.push_back("load " + unit_); }
  // Staying unloaded means the game can request these ads but is never told that one is ready to
  // show.
  bool IsLoaded() const override { return false; }
  void Show() override { calls_.made.push_back("show " + unit_); }
  const std::string& AdUnitId() const override { return unit_; }

 private:
  Calls& calls_;
  std::string unit_;
};

// Stands in for the primary network. It notes the initialization and hands out recording ads for
// interstitials and rewarded videos, while banner requests leave no entry.
class RecordedPrimary : public sdk::primary::PrimaryAdsSdk {
 public:
  explicit RecordedPrimary(Calls& calls) : calls_(calls) {}
  void Initialize(std::function<void(const sdk::primary::InitializationStatus&)>) override {
    calls_.made.push_back("primary initialize");
  }
  bool IsInitialized() const override { return true; }
  void SetRequestConfiguration(sdk::primary::RequestConfiguration) override {}
  sdk::primary::RequestConfiguration GetRequestConfiguration() const override { return {}; }
  // Runs the action at once on the calling thread instead of queueing it for a later frame.
  void EnqueueOnMainThread(std::function<void()> action) override { action(); }
  std::shared_ptr<sdk::primary::InterstitialAd> CreateInterstitial(std::string unit) override {
    return std::make_shared<RecordedAd<sdk::primary::InterstitialAd>>(calls_, std::move(unit));
  }
  std::shared_ptr<sdk::primary::RewardedAd> CreateRewarded(std::string unit) override {
    return std::make_shared<RecordedAd<sdk::primary::RewardedAd>>(calls_, std::move(unit));
  }
  std::shared_ptr<sdk::primary::BannerView> CreateBanner(std::string, sdk::primary::AdSize,
                                                         sdk::primary::AdPosition) override {
    return nullptr;
  }

 private:
  Calls& calls_;
};

// Stands in for the video network: only Initialize is recorded, and every placement reports not
// ready, so the game has no reason to show one.
class RecordedVideo : public sdk::video::VideoAdsSdk {
 public:
  explicit RecordedVideo(Calls& calls) : calls_(calls) {}
  void Initialize(std::string_view gameId, bool) override { calls_.made.push_back("video initialize " + std::string(gameId)); }
  bool IsReady() override { return false; }
  bool IsReady(std::string_view) override { return false; }
  void Show() override {}
  void Show(std::string_view, sdk::video::ShowOptions) override {}
  void SetPersonalisedAds(bool) override {}
  void SetBannerPosition(sdk::video::BannerPosition) override {}
  void ShowBanner(std::string_view) override {}
  void HideBanner() override {}

 private:
  Calls& calls_;
};

class SdkBinding : public GameTest {
 protected:
  void TearDown() override {
    sdk::Use(standIns_);
    GameTest::TearDown();
  }
  // Read while the fixture is constructed, before a test body can hand in another binding.
  const sdk::Sdks standIns_ = sdk::Bound();
};

TEST_F(SdkBinding, TheGameTalksToTheBindingItWasHandedAndToNoOther) {
  Calls calls;
  RecordedPrimary primary(calls);
  RecordedVideo video(calls);
  sdk::Use({.primary = &primary, .video = &video, .analytics = standIns_.analytics, .screen = standIns_.screen});
  MonetizationData::Shared().isTesting = false;
  Boot();
  GameManager::instance->LoadAds();
  rt.RunFor(1.1);
  // A superset check ignores order and extra calls, so further requests by the game do not break
  // it.
  EXPECT_THAT(calls.made, ::testing::IsSupersetOf({"primary initialize", "video initialize 4242", "load high-int",
                                                   "load med-int", "load low-int", "load high-rew"}));
  for (const auto& e : events) EXPECT_NE(e.value("type", ""), "ad") << e.dump();  // the stand-ins heard nothing
}

TEST_F(SdkBinding, WithoutAnAdSdkTheGameGoesOnWithoutAds) {
  // Leaving primary and video out of the initializer is how a run without ad SDKs is expressed.
  sdk::Use({.analytics = standIns_.analytics, .screen = standIns_.screen});
  // Capturing starts before Boot so that an error logged during startup is caught as well.
  hh::LogCapture log;
  Boot();
  // These three calls would normally load ads, bring up the menu banner and show a rewarded video;
  // each has to return normally with no network behind it.
  GameManager::instance->LoadAds();
  GameManager::instance->MainMenuStart();
  GameManager::instance->RewardedAd();
  rt.RunFor(1.1);
  EXPECT_TRUE(log.Contains(hh::LogLevel::Error, "MonetizationManager: no ad SDK was handed in; no ads this run"));
  for (const auto& e : events) EXPECT_NE(e.value("type", ""), "ad") << e.dump();
}

}  // namespace
