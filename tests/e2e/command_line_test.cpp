// The command line as a shell sees it: help and version on standard output with status 0, bad usage as
// one line and a hint with status 2, faults with status 1, debug lines only with --verbose.
#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using e2e::Json;

// Splits at each newline, which ends a line and doesn't start another: "a\n\nb\n" gives "a", ""
// and "b". Empty text gives an empty list, so callers must check for that before they index the
// result.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // Keeps a last line that has no newline after it, so the comparisons below hold with or without
  // one.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TEST(CommandLine, VersionAndEachCommandsHelpGoToStandardOutputWithStatusZero) {
  e2e::DataDir data;
  struct Case {
    std::vector<std::string> args;
    std::string firstLine;
  };
  // Help is asked for in its long and short forms, alone and after a command; the last case puts
  // it behind a folder name, where it must still win over running the command.
  for (const Case& c : std::vector<Case>{
           {{"--version"}, "hushhouse 0.1"},
           {{"--help"}, "usage: hushhouse [options]"},
           {{"-h"}, "usage: hushhouse [options]"},
           {{"adconfig", "--help"}, "usage: hushhouse adconfig (--file F | --url U)"},
           {{"serve-config", "--help"}, "usage: hushhouse serve-config FILE [--port P]"},
           {{"check-scenes", "--help"}, "usage: hushhouse check-scenes [DIR]"},
           {{"check-scenes", "some/folder", "-h"}, "usage: hushhouse check-scenes [DIR]"}}) {
    e2e::CommandRun run = e2e::RunCommand(data, c.args);
    EXPECT_EQ(run.status, 0) << c.args[0] << ": " << run.err;
    // Guards the [0] on the next line: a run that printed nothing would otherwise index an empty
    // vector. Being an ASSERT, it ends the whole test, not just this case.
    ASSERT_FALSE(Lines(run.out).empty()) << c.args[0];
    EXPECT_EQ(Lines(run.out)[0], c.firstLine);
    EXPECT_EQ(run.err, "") << c.args[0];
  }
}

TEST(CommandLine, BadUsageIsOneLineAndWhereHelpIsWithStatusTwo) {
  e2e::DataDir data;
  struct Case {
    std::vector<std::string> args;
    std::string message, hint;
  };
  // An option without its value (adconfig --file) must give the same usage line as no option at
  // all, and an unknown option after check-scenes must get the folder message instead of being
  // taken as a folder name.
  for (const Case& c : std::vector<Case>{
           {{"--frobnicate"}, "hushhouse: unknown option: --frobnicate", "Try 'hushhouse --help'."},
           {{"frobnicate"}, "hushhouse: unknown command: frobnicate", "Try 'hushhouse --help'."},
           {{"--size", "big"}, "hushhouse: --size takes WxH", "Try 'hushhouse --help'."},
           {{"--render", "offscreen"}, "hushhouse: --render offscreen goes with --headless", "Try 'hushhouse --help'."},
           {{"adconfig"}, "usage: hushhouse adconfig (--file F | --url U)", "Try 'hushhouse adconfig --help'."},
           {{"adconfig", "--file"}, "usage: hushhouse adconfig (--file F | --url U)", "Try 'hushhouse adconfig --help'."},
           {{"serve-config"}, "usage: hushhouse serve-config FILE [--port P]", "Try 'hushhouse serve-config --help'."},
           {{"serve-config", "doc.json", "--port", "http"}, "serve-config: --port takes a number from 1 to 65535",
            "Try 'hushhouse serve-config --help'."},
           {{"check-scenes", "a", "b"}, "hushhouse: check-scenes takes at most one folder",
            "Try 'hushhouse check-scenes --help'."},
           {{"check-scenes", "--strict"}, "hushhouse: check-scenes takes at most one folder",
            "Try 'hushhouse check-scenes --help'."}}) {
    e2e::CommandRun run = e2e::RunCommand(data, c.args);
    EXPECT_EQ(run.status, 2) << c.args[0];
    // The whole of standard error is compared, so even one additional log line beside the message
    // and the hint fails the case.
    EXPECT_EQ(Lines(run.err), (std::vector<std::string>{c.message, c.hint})) << c.args[0];
    EXPECT_EQ(run.out, "") << c.args[0];
  }
}

TEST(CommandLine, FaultsEndWithStatusOneAndSayWhat) {
  e2e::DataDir data;
  const auto empty = data.Path() / "no-scenes";
  std::filesystem::create_directories(empty);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is only the start of what must be printed. The last two stop after the program or
  // command name, which leaves the wording of the file error open. Every case needs at least two
  // arguments, because the failure text reads args[1].
  for (const Case& c : std::vector<Case>{
           {{"check-scenes", empty.string()}, "check-scenes: no scene files (*.json) in '" + empty.string() + "'"},
           {{"check-scenes", (data.Path() / "missing").string()},
            "check-scenes: '" + (data.Path() / "missing").string() + "' is not a folder"},
           {{"adconfig", "--file", (data.Path() / "missing.json").string()}, "adconfig: "},
           {{"--headless", "--script", (data.Path() / "missing.json").string()}, "hushhouse: "}}) {
    e2e::CommandRun run = e2e::RunCommand(data, c.args);
    EXPECT_EQ(run.status, 1) << c.args[0] << " " << c.args[1];
    // rfind with position 0 can match only at the very start, so this is a "starts with" check; a
    // message found further on gives npos and fails.
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
  }
}

// The per-frame traces ("...In check", "...Out check", "item available") are debug lines: out of
// standard error and the event stream, unless --verbose asks for them.
TEST(CommandLine, PerFrameDebugLinesOnlyWithVerbose) {
  e2e::DataDir data;
  const std::string script = R"([{"wait": 45}, {"quit": true}])";
  // Picks log events by their level alone, so a debug line with new wording is counted too.
  auto debugEvents = [](const e2e::GameRun& run) { return run.All({{"type", "log"}, {"level", "debug"}}); };

  e2e::GameRun quiet = e2e::Run(data, script, {"--bot"});
  ASSERT_EQ(quiet.status, 0) << quiet.errors;
  // Without this the checks for absence would prove nothing: a run that never reached play would
  // have had no chance to write the per-frame traces.
  ASSERT_TRUE(quiet.Has({{"type", "scene"}, {"name", "GamePlay"}}));
  EXPECT_TRUE(debugEvents(quiet).empty());
  EXPECT_EQ(quiet.errors.find("[debug]"), std::string::npos);
  // Searched by text with no level in the pattern, so a trace that was logged under another level
  // would still be found.
  for (const char* text : {"item available", "CameraOut check", "DoorTriggerOut check"})
    EXPECT_FALSE(quiet.Has({{"type", "log"}, {"text", text}})) << text;

  // Progress stored by the quiet run would otherwise carry over; both runs have to start from a
  // fresh install to be comparable.
  data.ClearGameData();
  e2e::GameRun verbose = e2e::Run(data, script, {"--bot", "--verbose"});
  ASSERT_EQ(verbose.status, 0) << verbose.errors;
  const auto lines = debugEvents(verbose);
  // all_of is true for an empty list, so the check below needs at least one line. It also means
  // that a debug message of any other wording in this stretch of play fails the test until it is
  // added to the list.
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const Json& e) {
    const std::string text = e["text"];
    return text == "item available" || text.ends_with("In check") || text.ends_with("Out check");
  }));
  EXPECT_NE(verbose.errors.find("[debug] "), std::string::npos);
}

}  // namespace

namespace {

// AUTOMATION.md's own example: the pause panel's menu button by the end of its path, though a card
// sits between the two in the scene.
TEST(ScriptNames, APathOfNamesFindsTheControlUnderThemAndOneOnAHiddenPanelEndsTheRun) {
  e2e::DataDir data;
  // StepsToLevel ends in a comma and so does this, so each run below adds only its own last steps
  // and the closing bracket.
  const std::string toPause = e2e::StepsToLevel(1) + R"(
    {"wait": 12.0, "tap": "PauseButton"},
    {"wait": 1.0, "tap": "AdCloseButton"},)";
  auto run = e2e::Run(data, "[" + toPause + R"(
    {"wait": 1.0, "tap": "PausePannel/MainMenuButton"},
    {"until": {"type": "scene", "name": "MainMenu"}, "timeout": 10},
    {"quit": true}])");
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto menus = run.All({{"type", "scene"}, {"name", "MainMenu"}});
  // One menu from the start of the game and one from the pause panel. The count and the time after
  // GamePlay together show that the tap really led back, since the first menu alone would also
  // match the pattern.
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_GT(menus[1]["t"].get<double>(), run.TimeOf({{"type", "scene"}, {"name", "GamePlay"}}));

  data.ClearGameData();
  // The same steps up to the pause, but now the path leads to a panel that isn't showing: the tap
  // must end the run with an error that repeats the path as written.
  auto hidden = e2e::Run(data, "[" + toPause + R"(
    {"wait": 1.0, "tap": "LevelFailedPannel/MainMenuButton"}])");
  EXPECT_EQ(hidden.status, 1);
  EXPECT_NE(hidden.errors.find("no active control named LevelFailedPannel/MainMenuButton"), std::string::npos)
      << hidden.errors;
}

}  // namespace

namespace {

// A window run on a machine without a sound card (OpenAL Soft on ALSA with an empty configuration:
// no device at all) says once that it runs silent; the sound libraries' own error lines stay out.
TEST(SilentMachine, AWindowRunWithoutASoundCardSaysOnceThatItRunsSilent) {
  e2e::DataDir data;
  const auto config = data.Path() / "asound.conf";
  // Opening the stream is what creates the file; it stays empty, so ALSA reads a configuration
  // that defines no device.
  std::ofstream(config) << "";
  // The game inherits this process's environment when it is spawned, so the variables must be set
  // before the run.
  setenv("ALSOFT_DRIVERS", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  // RunCommand adds no common options, so there is no --headless here, and the data folder must be
  // named to keep the run inside the test's own directory.
  e2e::CommandRun run = e2e::RunCommand(data, {"--seconds", "0.05", "--data-dir", (data.Path() / "data").string()});
  // Runs started later from this process would inherit the ALSA setup too; from here on they get
  // OpenAL Soft's null driver, which needs no sound card.
  setenv("ALSOFT_DRIVERS", "null", 1);
  unsetenv("ALSA_CONFIG_PATH");
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> audio;
  // Only lines about sound are compared, so other warnings of a window run don't matter. "udio"
  // matches both "Audio" and "audio".
  for (const std::string& line : Lines(run.err))
    if (line.find("ALSA") != std::string::npos || line.find("AL lib") != std::string::npos ||
        line.find("udio") != std::string::npos)
      audio.push_back(line);
  EXPECT_EQ(audio, (std::vector<std::string>{"[warning] Audio: no sound device could be opened; the game runs silent"}));
}

}  // namespace
