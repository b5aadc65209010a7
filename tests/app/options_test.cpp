/*
 * Checks how ParseOptions turns command-line arguments into an Options record. A result either
 * carries options or leaves them empty, with an error text beside them. The tests cover run
 * options with their defaults, refused input, and subcommands with their help.
 */
#include "app/hushhouse/options.h"

#include <gtest/gtest.h>

using namespace hh;

// Some options are accepted here thanks to others on the line: offscreen rendering, audio
// recording and --burst are each refused when given alone, as the next test shows.
TEST(Options, ParsesEveryRunOption) {
  auto r = ParseOptions({"--headless", "--render", "offscreen", "--size", "2400x1080", "--data-dir", "/tmp/d",
                         "--ads-config-url", "http://127.0.0.1:9/x", "--ads-sim", "sim.json", "--script", "s.json",
                         "--events", "-", "--seconds", "2.5", "--bot", "--seed", "42", "--scenes", "tests/arena",
                         "--record-audio", "run.wav", "--verbose", "--clock", "virtual", "--burst", "600", "--no-shadows"});
  ASSERT_TRUE(r.options) << r.error;
  const Options& o = *r.options;
  EXPECT_TRUE(o.headless && o.renderOffscreen && o.bot && o.verbose && o.virtualClock && o.noShadows);
  EXPECT_FALSE(ParseOptions({}).options->noShadows);
  EXPECT_EQ(o.width, 2400);
  EXPECT_EQ(o.height, 1080);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.events, "-");
  EXPECT_EQ(o.scenesDir, "tests/arena");
  EXPECT_EQ(o.recordAudio, "run.wav");
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.burst, 600);
  // An empty command line shows the default, so 600 above must have come from the argument.
  EXPECT_EQ(ParseOptions({}).options->burst, 30);
}

// The rows mix unknown flags, missing values, values out of range or with trailing text such as
// "12ab", and options that lack a companion.
TEST(Options, RefusesBadUsage) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--nope"}, {"--size", "big"}, {"--size", "0x5"}, {"--seconds"}, {"--seconds", "-1"},
           {"--render", "window"}, {"--render", "offscreen"}, {"--seed", "12ab"}, {"--scenes"},
           {"--record-audio"}, {"--record-audio", "run.wav"}, {"--clock"}, {"--clock", "wall"},
           {"--clock", "virtual", "--burst"}, {"--clock", "virtual", "--burst", "0"}, {"--clock", "virtual", "--burst", "2x"},
           {"--burst", "600"}}) {
    EXPECT_FALSE(ParseOptions(args).options) << args[0];
  }
}

// What follows the command name is handed on unparsed: --file is no fault here, and the command
// itself judges it.
TEST(Options, SubcommandsKeepTheirArguments) {
  auto r = ParseOptions({"adconfig", "--file", "doc.json"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->command, Options::Command::AdConfig);
  EXPECT_EQ(r.options->commandArgs, (std::vector<std::string>{"--file", "doc.json"}));
  EXPECT_EQ(ParseOptions({"check-scenes"}).options->command, Options::Command::CheckScenes);
}

// Help wins even after other arguments, and the topic remembers which command was asked about.
TEST(Options, HelpAnywhereInACommandsArgumentsIsThatCommandsHelp) {
  auto r = ParseOptions({"serve-config", "doc.json", "--help"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->command, Options::Command::Help);
  EXPECT_EQ(r.options->helpTopic, Options::Command::ServeConfig);
  EXPECT_EQ(ParseOptions({"--version"}).options->command, Options::Command::Version);
  // The command is read from the result itself, not through its options, so this check does not
  // depend on the arguments being accepted.
  EXPECT_EQ(ParseOptions({"check-scenes", "a", "b"}).command, Options::Command::CheckScenes);
}
