/*
 * Tests scripted runs from text to actions. ParseScript turns JSON into steps or an error,
 * EventMatches decides whether an event satisfies an "until", and ScriptRunner carries the steps
 * out through ScriptActions. In RunnerTest, Make joins a parsed script to a FakeActions that
 * writes calls to the fixture's log, and Frames advances the world and the runner together. The
 * tests then compare the log, whose entries carry frame numbers or times.
 */
#include "app/hushhouse/script.h"
#include "app/hushhouse/script_runner.h"
#include "engine/core/runtime.h"
#include "engine/platform/event_stream.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using namespace hh;

namespace {

TEST(Script, RefusesFaultyStepsWithTheirPosition) {
  struct Case {
    std::string text;
    const char* message;
  };
  // Nesting this deep could exhaust the stack of a recursive parser, so the script has to be
  // refused by its depth with an ordinary error.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const Case& c : std::vector<Case>{
           {"{}", "must be a JSON array"},
           {"[1,", "not valid JSON"},
           {R"([{"tap":"A"},{"tapp":"B"}])", "step 2: unknown key \"tapp\""},
           {R"([{"move":[1,0]}])", "needs \"for\""},
           {R"([{"tap":"A","up":"B"}])", "more than one action"},
           {R"([{"bot":"draw"}])", "\"win\" or \"lose\""},
           {R"([{"wait":-1}])", "\"wait\" takes seconds"},
           {R"([{"type":"x"}])", "needs \"into\""},
           {R"([{"wait":1},{"until":{"type":)" + deep + "}}]", "step 2: lists and objects nest deeper than 16 levels"},
           {R"([{"until":{"a":[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]}}])", "step 1: lists and objects nest deeper than 16"},
           {"{\"steps\": " + deep + "}", "in the script lists and objects nest deeper"},
       }) {
    ParsedScript p = ParseScript(c.text);
    // The script is cut to 80 characters because the deep ones would flood the failure message.
    EXPECT_NE(p.error.find(c.message), std::string::npos) << c.text.substr(0, 80) << " -> " << p.error;
    // One bad step voids the whole script: in the "tapp" row step 1 is valid, yet no steps come
    // back.
    EXPECT_TRUE(p.steps.empty());
  }
}

// The pattern comes first, the event second. Extra keys in the event are ignored, a pattern key
// the event lacks is a mismatch, and numbers compare by value, so 2.0 matches 2.
TEST(Script, EventMatchingComparesOnlyGivenKeys) {
  nlohmann::json e = {{"t", 1.5}, {"type", "outcome"}, {"result", "complete"}, {"level", 2}};
  EXPECT_TRUE(EventMatches({{"type", "outcome"}}, e));
  EXPECT_TRUE(EventMatches({{"type", "outcome"}, {"level", 2.0}}, e));
  EXPECT_FALSE(EventMatches({{"type", "outcome"}, {"result", "failed"}}, e));
  EXPECT_FALSE(EventMatches({{"name", "GamePlay"}}, e));
}

// The runner owns this object, but the log belongs to the fixture and must outlive the runner. An
// empty string reports success and other text is the failure reason, which the name "Missing"
// triggers on purpose.
struct FakeActions : ScriptActions {
  std::vector<std::string>* log;
  explicit FakeActions(std::vector<std::string>* l) : log(l) {}
  std::string PointerDown(const std::string& c) override {
    if (c == "Missing") return "no active control named Missing";
    log->push_back("down " + c + " @" + std::to_string(hh::testing::World().time().FrameCount()));
    return "";
  }
  std::string PointerUp(const std::string& c) override {
    log->push_back("up " + c + " @" + std::to_string(hh::testing::World().time().FrameCount()));
    return "";
  }
  void TouchDown(Vec2) override {}
  void TouchUp(Vec2) override {}
  // The casts cut off decimals, and the time is in tenths of a second: 0.52 s is logged as t=5.
  void HoldMove(Vec2 a) override { log->push_back("move " + std::to_string(int(a.x)) + " t=" + std::to_string(int(hh::testing::World().time().RealNow() * 10))); }
  void Look(Vec2) override {}
  std::string Type(const std::string&, const std::string&) override { return ""; }
  std::string StartBot(const std::string&) override { return ""; }
  void StopBot() override {}
  std::string Screenshot(const std::string&) override { return ""; }
  void Quit() override { log->push_back("quit"); }
};

class RunnerTest : public ::testing::Test {
 protected:
  // EXPECT is used because the ASSERT macros return without a value and do not compile in a
  // function that returns one.
  ScriptRunner Make(const char* text) {
    ParsedScript p = ParseScript(text);
    EXPECT_TRUE(p.error.empty()) << p.error;
    return ScriptRunner(hh::testing::World().time(), p.steps, std::make_unique<FakeActions>(&log));
  }
  // The world steps first, so Tick sees the time and frame count of the new frame. The limit n
  // keeps a script that never finishes from hanging the test.
  void Frames(ScriptRunner& r, int n) {
    for (int i = 0; i < n && !r.Finished(); ++i) {
      hh::testing::World().Step();
      r.Tick();
    }
  }
  std::vector<std::string> log;
};

TEST_F(RunnerTest, TapPressesThenReleasesOnTheNextFrameAfterTheWait) {
  // The wait of 0.5 s ends at frame 30, which is 1/60 s a frame. The release has a frame of its
  // own, so press and release are never seen together. When the second of movement is over, the
  // runner sends a zero move before it quits.
  auto r = Make(R"([{"wait":0.5,"tap":"PlayButton"},{"move":[1,0],"for":1.0},{"quit":true}])");
  Frames(r, 200);
  ASSERT_TRUE(r.Finished());
  EXPECT_FALSE(r.Failed());
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "down PlayButton @30");
  EXPECT_EQ(log[1], "up PlayButton @31");
  EXPECT_EQ(log[2].substr(0, 6), "move 1");
  EXPECT_EQ(log[3].substr(0, 6), "move 0");
  EXPECT_EQ(log[4], "quit");
}

TEST_F(RunnerTest, UntilWaitsForAMatchingEventAndTimesOut) {
  // Thirty frames are half a second, well inside the timeout of 2. Once the event arrives, three
  // frames are enough for the press and the release, the two entries expected.
  auto r = Make(R"([{"until":{"type":"scene","name":"MainMenu"},"timeout":2,"tap":"A"}])");
  Frames(r, 30);
  EXPECT_TRUE(log.empty());
  EventStream::Emit({{"type", "scene"}, {"name", "MainMenu"}});
  Frames(r, 3);
  EXPECT_EQ(log.size(), 2u);

  // 200 frames are over 3 seconds, so the 1 second timeout has to strike.
  auto late = Make(R"([{"until":{"type":"scene","name":"Nowhere"},"timeout":1}])");
  Frames(late, 200);
  EXPECT_TRUE(late.Failed());
  EXPECT_NE(late.Failure().find("step 1"), std::string::npos);
}

// The first tap succeeds, so the failure must name step 2, counted from 1, followed by the text
// the action returned.
TEST_F(RunnerTest, AControlThatIsNotThereEndsTheRunWithTheStep) {
  auto r = Make(R"([{"tap":"A"},{"tap":"Missing"}])");
  Frames(r, 10);
  EXPECT_TRUE(r.Failed());
  EXPECT_EQ(r.Failure(), "script step 2: no active control named Missing");
}

}  // namespace
