// Shared by the application-core, monetization and analytics tests: a fresh runtime, records as
// shipped, an empty preference store in a temporary data directory, default ad simulation, and the
// event stream recorded as compact lines. `Boot` builds the first scene's managers.
#pragma once

#include "engine/core/runtime.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/monetization/MonetizationData.h"
#include "game/monetization/MonetizationManager.h"
#include "game/monetization/ServerIntegrationManager.h"
#include "sdk/ads/ad_sim.h"
#include "sdk/analytics/analytics.h"
#include "tests/support/process_scratch.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <vector>

class DataDirEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    hh::testing::UseProcessDataDir("hh-game-test");
    hh::Log::SetEcho(false);
  }
};
inline ::testing::Environment* const kDataDirEnvironment = ::testing::AddGlobalTestEnvironment(new DataDirEnvironment);

// Sets one designer field by its name, as a scene file would.
template <class T>
struct SetField {
  std::string_view name;
  T value;
  template <class U>
  void operator()(const char* field, U& target) {
    if constexpr (std::is_assignable_v<U&, T>)
      if (name == field) target = value;
  }
};
template <class C, class T>
void Set(C& component, std::string_view name, T value) {
  SetField<T> setter{name, std::move(value)};
  component.Fields(setter);
}

// "primary call show interstitial", "video event result rewarded finished", "custom Main Menu",
// "custom Level Fail=1", "progression complete Next Button For Level |4".
inline std::string Compact(const nlohmann::ordered_json& e) {
  std::string type = e.value("type", "");
  if (type == "ad") {
    bool isCall = e.contains("call");
    std::string s = e["network"].get<std::string>() + (isCall ? " call " : " event ") +
                    e[isCall ? "call" : "event"].get<std::string>();
    if (e.contains("format")) s += " " + e["format"].get<std::string>();
    if (e.contains("result")) s += " " + e["result"].get<std::string>();
    return s;
  }
  if (type == "analytics") {
    if (e["kind"] == "custom") {
      std::string s = "custom " + e["name"].get<std::string>();
      if (e.contains("value")) s += "=" + std::to_string(static_cast<int>(e["value"].get<double>()));
      return s;
    }
    std::string s = "progression " + e["status"].get<std::string>() + " ";
    for (size_t i = 0; i < e["names"].size(); ++i) s += (i ? "|" : "") + e["names"][i].get<std::string>();
    return s;
  }
  return type;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    listener_ = hh::EventStream::AddListener([this](const nlohmann::ordered_json& e) {
      events.push_back(e);
      frames.push_back(hh::testing::World().time().FrameCount());
    });
  }
  void TearDown() override {
    hh::EventStream::RemoveListener(listener_);
    Clean();
  }
  static void Clean() {
    hh::testing::RenewEngine();
    hh::testing::World().prefs().DeleteAll();
    ServerIntegrationManager::UrlOverride.reset();
  }

  // The first scene's long-lived managers, with distinct ad units, through their first frame.
  void Boot() {
    rt.Scenes().Register("Boot", [](hh::Scene& s) {
      hh::GameObject* o = s.CreateObject("Managers");
      o->AddComponent<GameManager>();
      o->AddComponent<PersistentDataManager>();
      auto* m = o->AddComponent<HalvornMonetization::MonetizationManager>();
      for (auto [field, unit] : {std::pair{"PrimaryHighInterstitialId", "high-int"}, {"PrimaryMedInterstitialId", "med-int"},
                                 {"PrimaryLowInterstitialId", "low-int"}, {"PrimaryHighRewardedId", "high-rew"},
                                 {"PrimaryMedRewardedId", "med-rew"}, {"PrimaryLowRewardedId", "low-rew"},
                                 {"PrimaryBannerId", "banner"}, {"PrimaryBigBannerAdId", "bigbanner"},
                                 {"VideoNetworkGameId", "4242"}})
        Set(*m, field, std::string(unit));
      o->AddComponent<AnalyticsManager>();
      return true;
    });
    rt.LoadSceneNow("Boot");
    rt.Step();
  }

  // Compact lines of the events since the last call, ad "call"s and analytics only unless `all`.
  std::vector<std::string> Take(bool all = false) {
    std::vector<std::string> out;
    for (size_t i = taken_; i < events.size(); ++i) {
      const auto& e = events[i];
      if (all || e["type"] == "analytics" || (e["type"] == "ad" && e.contains("call"))) out.push_back(Compact(e));
    }
    taken_ = events.size();
    return out;
  }

  hh::Runtime& rt = hh::testing::World();
  std::vector<nlohmann::ordered_json> events;
  std::vector<uint64_t> frames;  // the frame each event was written in

 private:
  int listener_ = 0;
  size_t taken_ = 0;
};
