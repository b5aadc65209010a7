// The game's command line: options of a run and the tool subcommands.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hh {

struct Options {
  enum class Command { Run, AdConfig, ServeConfig, CheckScenes, Help, Version };
  Command command = Command::Run;
  Command helpTopic = Command::Run;  // with Help: the command whose help is asked for
  bool headless = false;
  bool renderOffscreen = false;
  bool virtualClock = false;  // with a window: frames of 1/60 s of virtual time, as headless
  int burst = 30;             // with virtualClock: the most frames one refresh may play
  int width = 1280;
  int height = 720;
  std::string dataDir;
  std::string adsConfigUrl;
  std::string adsSim;
  std::string script;
  std::string events;
  std::optional<double> seconds;
  bool bot = false;
  std::optional<unsigned long long> seed;
  bool glesOnly = false;
  bool noShadows = false;  // no shadow maps and no lamp or moonlight baked, whatever the graphics setting
  bool verbose = false;  // debug lines on standard error and in the event stream
  std::string figures;  // performance figures of the run, written at its end
  std::string recordAudio;  // with --headless: the sound of the run, written as a WAV file at its end
  std::string scenesDir;  // scene files registered after the shipped ones, replacing those of the same name
  std::vector<std::string> commandArgs;  // what follows a subcommand
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty: one line, no newline
  Options::Command command = Options::Command::Run;  // the command the error belongs to
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();  // the game's own options
const char* HelpText(Options::Command command);  // --help of a command
std::string UsageHint(Options::Command command);  // the line after a usage error: where help is
const char* VersionText();

}  // namespace hh
