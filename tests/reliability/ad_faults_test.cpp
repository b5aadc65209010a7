// The ad networks at their worst, through the simulation settings: no fill anywhere, loads that fail
// at once, a rewarded video that fails to show, answers that arrive after the scene that asked has
// gone. The game must stay consistent: no error it does not expect, every screen still reachable, no
// ad opened that never loaded, and the time scale 1 whenever the main menu is up.
#include "tests/e2e/game_run.h"
#include "tests/reliability/run_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace {

using e2e::Json;

const Json kToGamePlay = Json::array({
    {{"until", {{"type", "scene"}, {"name", "MainMenu"}}}, {"timeout", 30}},
    {{"wait", 1}, {"tap", "PlayButton"}},
    {{"until", {{"type", "scene"}, {"name", "LevelSelection"}}}, {"timeout", 15}},
    {{"wait", 1}, {"tap", "Level1"}},
    {{"until", {{"type", "scene"}, {"name", "GamePlay"}}}, {"timeout", 15}},
});

// Pauses the level once its intro has ended and goes back to the main menu through the pause panel.
const Json kPauseToMenu = Json::array({
    {{"wait", 12}, {"tap", "PauseButton"}},
    {{"wait", 1}, {"tap", "Canvas/PausePannel/Card/MainMenuButton"}},
    {{"until", {{"type", "scene"}, {"name", "MainMenu"}}}, {"timeout", 15}},
    {{"wait", 2}, {"quit", true}},
});

std::string Script(const std::vector<Json>& parts) {
  Json script = Json::array();
  for (const Json& part : parts)
    for (const Json& step : part) script.push_back(step);
  return script.dump();
}

e2e::GameRun RunWithSim(const e2e::DataDir& data, const std::string& sim, const std::string& script,
                        double seconds = 300) {
  std::string file = (data.Path() / "sim.json").string();
  std::ofstream(file) << sim;
  return e2e::Run(data, script, {"--ads-sim", file}, seconds);
}

// What every case must keep, whatever the networks do.
void ExpectConsistent(const e2e::GameRun& run) {
  ASSERT_EQ(run.status, 0) << run.errors;
  reliability::ExpectNoUnexpectedErrors(run);
  EXPECT_GE(reliability::ExpectTimeScaleOneInMainMenu(run), 1);
}

// Every "opened" follows a "loaded" of the same ad unit or placement.
void ExpectOnlyLoadedAdsOpen(const e2e::GameRun& run) {
  std::set<std::string> loaded;
  for (const Json& e : run.All({{"type", "ad"}})) {
    std::string id = e.value("unit", e.value("placement", ""));
    if (e.value("event", "") == "loaded") loaded.insert(id);
    if (e.value("event", "") == "opened") {
      EXPECT_TRUE(loaded.count(id)) << "opened without a load: " << e.dump();
    }
  }
}

TEST(AdFaults, NoFillAnywhereKeepsEveryScreenReachableAndOpensNothing) {
  e2e::DataDir data;
  auto run = RunWithSim(data, R"({"default": {"fill": false}})", Script({kToGamePlay, kPauseToMenu}));
  ExpectConsistent(run);
  EXPECT_TRUE(run.Has({{"type", "ad"}, {"event", "failed"}}));
  EXPECT_FALSE(run.Has({{"type", "ad"}, {"event", "loaded"}}));
  EXPECT_FALSE(run.Has({{"type", "ad"}, {"event", "opened"}}));
  EXPECT_EQ(run.All({{"type", "scene"}, {"name", "MainMenu"}}).size(), 2u);
}

TEST(AdFaults, LoadsThatFailAtOnceDoNotStormTheNetworks) {
  e2e::DataDir data;
  auto run = RunWithSim(data, R"({"default": {"fill": false, "latency": 0}})", Script({kToGamePlay, kPauseToMenu}));
  ExpectConsistent(run);
  auto loads = run.All({{"type", "ad"}, {"call", "load"}});
  ASSERT_FALSE(loads.empty());
  double span = run.events.back()["t"].get<double>();
  // Each screen asks for what it needs; a failure does not ask again in a loop.
  EXPECT_LT(static_cast<double>(loads.size()) / span, 2.0) << loads.size() << " loads in " << span << " s";
  EXPECT_FALSE(run.Has({{"type", "ad"}, {"event", "opened"}}));
}

TEST(AdFaults, ARewardedVideoThatFailsToShowGivesNoRewardAndTheOfferCanStillBeDeclined) {
  e2e::DataDir data;
  Json decline = Json::array({
      {{"until", {{"type", "log"}, {"text", "Rewarded [anel Active"}}}, {"timeout", 400}},
      {{"wait", 2}, {"tap", "WatchVideoButton"}},
      {{"wait", 3}, {"tap", "NoThanksButton"}},
      {{"until", {{"type", "outcome"}, {"result", "failed"}}}, {"timeout", 30}},
      {{"wait", 2}, {"tap", "Canvas/LevelFailedPannel/MainMenuButton"}},
      {{"until", {{"type", "scene"}, {"name", "MainMenu"}}}, {"timeout", 15}},
      {{"wait", 2}, {"quit", true}},
  });
  auto run = RunWithSim(data, R"({"default": {"failShow": true}})", Script({kToGamePlay, decline}), 600);
  ExpectConsistent(run);
  ExpectOnlyLoadedAdsOpen(run);
  EXPECT_TRUE(run.Has({{"type", "ad"}, {"call", "show"}, {"format", "rewarded"}}));
  EXPECT_FALSE(run.Has({{"type", "ad"}, {"event", "reward"}}));
  EXPECT_FALSE(run.Has({{"type", "log"}, {"text", "Watch Video Successfully"}}));
}

TEST(AdFaults, AnswersArrivingAfterTheirSceneHasGoneChangeNothingOutOfPlace) {
  e2e::DataDir data;
  // Every load answers 9 s late: what the first screen asks for at 2 s arrives after the menu has
  // gone on to the loading scene; the ad then loaded opens on the next press of Play, and is closed.
  Json backAndForth = Json::array({
      {{"until", {{"type", "scene"}, {"name", "MainMenu"}}}, {"timeout", 30}},
      {{"wait", 0.3}, {"tap", "PlayButton"}},
      {{"until", {{"type", "scene"}, {"name", "LevelSelection"}}}, {"timeout", 15}},
      {{"wait", 0.5}, {"tap", "BackButton"}},
      {{"until", {{"type", "scene"}, {"name", "MainMenu"}}}, {"timeout", 15}},
      {{"wait", 1}, {"tap", "PlayButton"}},
      {{"until", {{"type", "ad"}, {"event", "opened"}}}, {"timeout", 5}},
      {{"wait", 1}, {"tap", "AdCloseButton"}},
      {{"until", {{"type", "scene"}, {"name", "LevelSelection"}}}, {"timeout", 15}},
      {{"wait", 1}, {"quit", true}},
  });
  auto run = RunWithSim(data, R"({"default": {"latency": 9}})", backAndForth.dump());
  ExpectConsistent(run);
  ExpectOnlyLoadedAdsOpen(run);
  EXPECT_TRUE(run.Has({{"type", "ad"}, {"event", "closed"}}));
  // The case happened: some answer came after the scene that asked for it had ended.
  int late = 0;
  std::map<std::string, double> asked;  // ad unit or placement -> time of its pending load
  double sceneStart = 0;
  for (const Json& e : run.events) {
    if (e["type"] == "scene") sceneStart = e["t"].get<double>();
    if (e["type"] != "ad") continue;
    std::string id = e.value("unit", e.value("placement", ""));
    if (e.value("call", "") == "load") asked.emplace(id, e["t"].get<double>());
    if (e.value("event", "") == "loaded" && asked.count(id)) {
      late += asked[id] < sceneStart;
      asked.erase(id);
    }
  }
  EXPECT_GT(late, 0) << "no answer crossed a scene change";
}

}  // namespace
