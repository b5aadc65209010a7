// Monkey test: a seeded random player taps anywhere, drags the move stick and turns the view on
// every screen it reaches, for HUSHHOUSE_MONKEY_SECONDS of virtual time per seed (default 300; an
// hour locally). When the game quits (its own Quit button) it is started again on the same data
// until the time is used. The game must never crash, never log an error it does not expect, keep
// the time scale 1 whenever the main menu is up, and never end on a dead end: after the random
// phase a sweep of taps over the whole screen must still get an answer from some control (a scene
// change, a pause, a panel's ads or reports, a stored setting).
#include "tests/e2e/game_run.h"
#include "tests/reliability/run_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>

namespace {

using e2e::Json;

constexpr int kSweepColumns = 16, kSweepRows = 9, kSweepPasses = 3;
constexpr double kSweepTap = 0.25;  // seconds between the sweep's taps
constexpr double kSweepSeconds = kSweepColumns * kSweepRows * kSweepPasses * kSweepTap;
constexpr int kMaxStarts = 30;

double MonkeySeconds() {
  const char* text = std::getenv("HUSHHOUSE_MONKEY_SECONDS");
  return text ? std::atof(text) : 300.0;
}

// Random play for about `seconds`: mostly taps at random places, some drags of the move stick,
// some turns of the view, some idle spells. Returns the planned seconds.
double AddRandomSteps(std::mt19937& rng, double seconds, Json& script) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  double planned = 0;
  while (planned < seconds) {
    double kind = unit(rng);
    Json step;
    if (kind < 0.70) {
      step = {{"wait", 0.05 + 1.2 * unit(rng)}, {"touch", {unit(rng), unit(rng)}}};
    } else if (kind < 0.82) {
      step = {{"move", {2 * unit(rng) - 1, 2 * unit(rng) - 1}}, {"for", 0.3 + 3 * unit(rng)}};
      planned += step["for"].get<double>();
    } else if (kind < 0.94) {
      step = {{"wait", 0.1 * unit(rng)}, {"look", {180 * unit(rng) - 90, 60 * unit(rng) - 30}}};
    } else {
      step = {{"wait", 2 + 10 * unit(rng)}, {"touch", {unit(rng), unit(rng)}}};
    }
    planned += step.value("wait", 0.0);
    script.push_back(step);
  }
  return planned;
}

// Every cell of a grid over the screen, in a fresh random order each pass, so that no fixed order
// keeps landing on a control while a panel covers it.
void AddSweep(std::mt19937& rng, Json& script) {
  std::vector<int> cells(kSweepColumns * kSweepRows);
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i);
  for (int pass = 0; pass < kSweepPasses; ++pass) {
    std::shuffle(cells.begin(), cells.end(), rng);
    for (int cell : cells)
      script.push_back({{"wait", kSweepTap},
                        {"touch", {(cell % kSweepColumns + 0.5) / kSweepColumns, (cell / kSweepColumns + 0.5) / kSweepRows}}});
  }
}

// What only a control answers with: a scene change, a pause or resume, a panel's ads and reports,
// a stored setting.
bool IsResponse(const Json& e) {
  const std::string type = e["type"];
  return type == "scene" || type == "timescale" || type == "analytics" || type == "prefs" ||
         (type == "ad" && e.contains("call"));
}

// The run's last events but the per-frame chatter, to tell which screen a dead end was.
std::string LastEvents(const e2e::GameRun& run, size_t count) {
  std::vector<std::string> lines;
  for (auto it = run.events.rbegin(); it != run.events.rend() && lines.size() < count; ++it) {
    std::string text = it->value("text", "");
    if (text.ends_with(" check") || text == "current WayPoint up") continue;
    lines.insert(lines.begin(), it->dump());
  }
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

class Monkey : public ::testing::TestWithParam<int> {};

TEST_P(Monkey, PlaysWithoutCrashOrUnexpectedErrorOrDeadEnd) {
  const int seed = GetParam();
  std::mt19937 rng(static_cast<unsigned>(seed));
  e2e::DataDir data;
  const double total = MonkeySeconds();
  double used = 0;
  int starts = 0;
  std::map<std::string, int> scenes;
  while (used < total && starts < kMaxStarts) {
    ++starts;
    Json script = Json::array();
    double random = AddRandomSteps(rng, total - used, script);
    AddSweep(rng, script);
    script.push_back({{"wait", 1}, {"quit", true}});
    auto run = e2e::Run(data, script.dump(), {"--seed", std::to_string(seed)}, random + 3 * kSweepSeconds + 60);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", start " + std::to_string(starts));
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.events.empty());
    reliability::ExpectNoUnexpectedErrors(run);
    reliability::ExpectTimeScaleOneInMainMenu(run);
    for (const Json& e : run.All({{"type", "scene"}})) ++scenes[e["name"]];

    double end = run.events.back()["t"].get<double>();
    if (end < random + kSweepSeconds - 5) {
      // The game quit before the script was done: one of its own controls did that.
      used += std::min(end, random);
      continue;
    }
    // Steps end on frames, so the sweep ran a little longer than planned.
    double sweepStart = end - 1.25 * kSweepSeconds - 10;
    int responses = 0;
    for (const Json& e : run.events) responses += e["t"].get<double>() >= sweepStart && IsResponse(e);
    EXPECT_GT(responses, 0) << "dead end: taps all over the screen from t=" << sweepStart
                            << " got no answer; last " << LastEvents(run, 25);
    used += random;
  }
  std::cout << "[monkey] seed " << seed << ": " << used << " s of virtual time in " << starts << " start(s); scenes";
  for (const auto& [name, count] : scenes) std::cout << " " << name << "=" << count;
  std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
