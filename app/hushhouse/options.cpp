/*
 * Turns the command-line words into an Options record or a one-line error, and holds the usage,
 * help and version texts. ParseOptions looks at the leading word first: a subcommand name ends the
 * parse there and passes the remaining words on as commandArgs. Otherwise a loop reads the game's
 * own options, and the rules on which options go together are checked after it. Nothing is printed
 * or opened here: main prints the error with UsageHint and exits with 2, or hands the options to
 * RunCommand.
 */
#include "app/hushhouse/options.h"

#include <charconv>
#include <cstdlib>

namespace hh {

// The defaults quoted in this text (1280x720, 30) are written by hand and must follow the initial
// values in Options. The option list must likewise follow the chain of comparisons in
// ParseOptions.
const char* UsageText() {
  return "usage: hushhouse [options]\n"
         "       hushhouse COMMAND [--help]   (adconfig, serve-config, check-scenes)\n"
         "  --headless            no window and no audio device; virtual clock, as fast as it can\n"
         "  --render offscreen    with --headless: draw real frames without a display\n"
         "  --size WxH            window or offscreen frame size (default 1280x720)\n"
         "  --clock virtual       the virtual clock with a window too: 1/60 s a frame (scripted runs in a browser)\n"
         "  --burst N             with --clock virtual: the most frames a refresh plays, drawing the last (30)\n"
         "  --data-dir DIR        per-user data directory\n"
         "  --ads-config-url URL  address of the remote ad configuration\n"
         "  --ads-sim FILE        ad network simulation settings\n"
         "  --script FILE         scripted input\n"
         "  --events FILE         write the event stream (\"-\" for standard output)\n"
         "  --seconds S           stop after S seconds\n"
         "  --bot                 the automated player plays the level on screen\n"
         "  --seed N              seed of the game's random numbers\n"
         "  --gles                ask for an OpenGL ES 3.0 context only\n"
         "  --no-shadows          no shadows, whatever the graphics setting: no shadow maps and no lamp or\n"
         "                        moonlight baked (to measure what shadows cost)\n"
         "  --figures FILE        write the run's performance figures (JSON) when it ends\n"
         "  --scenes DIR          scene files in DIR replace the shipped scenes of the same name\n"
         "  --record-audio FILE   with --headless: write what the run sounded like (WAV) when it ends\n"
         "  --verbose             also the per-frame debug lines, on standard error and in the event stream\n"
         "  --version             the game's version\n"
         "  --help                this text\n"
         "hushhouse adconfig (--file F | --url U)\n"
         "hushhouse serve-config FILE [--port P]\n"
         "hushhouse check-scenes [DIR]\n"
         "Exit status: 0 normal end, 1 a fault (message on standard error), 2 bad usage.\n";
}

// Run, Help and Version have no text of their own and fall to the default, so a plain --help,
// which leaves helpTopic at Run, can use this function too.
const char* HelpText(Options::Command command) {
  switch (command) {
    case Options::Command::AdConfig:
      return "usage: hushhouse adconfig (--file F | --url U)\n"
             "Prints, as one JSON object, the ad configuration record that the document in file F or at\n"
             "address U yields, as the game would apply it at start. A document that cannot be parsed\n"
             "prints the record as shipped and names the fault on standard error.\n"
             "Exit status: 0 applied, 1 the document did not parse or the file cannot be read, 2 bad usage.\n";
    case Options::Command::ServeConfig:
      return "usage: hushhouse serve-config FILE [--port P]\n"
             "Serves FILE as the ad configuration document at http://127.0.0.1:P/adconfig.json\n"
             "(default port 8765, the game's default address) until stopped with Ctrl+C.\n"
             "Exit status: 0 stopped, 1 the file cannot be read or the port is taken, 2 bad usage.\n";
    case Options::Command::CheckScenes:
      return "usage: hushhouse check-scenes [DIR]\n"
             "Checks every scene file (*.json) in DIR (default: the game's scenes) as the loader and the\n"
             "game would, printing one line per fault and a summary.\n"
             "Exit status: 0 no fault, 1 faults (or no scene files in DIR), 2 bad usage.\n";
    default:
      return UsageText();
  }
}

std::string UsageHint(Options::Command command) {
  // Each name carries its own trailing space, so that the empty one for the game itself leaves no
  // gap: AdConfig gives 'hushhouse adconfig --help', Run gives 'hushhouse --help'.
  const char* name = command == Options::Command::AdConfig      ? "adconfig "
                     : command == Options::Command::ServeConfig ? "serve-config "
                     : command == Options::Command::CheckScenes ? "check-scenes "
                                                                : "";
  return std::string("Try 'hushhouse ") + name + "--help'.";
}

// HH_VERSION has to be a macro holding a string literal, since it is joined to its neighbours at
// compile time.
const char* VersionText() { return "hushhouse " HH_VERSION "\n"; }

namespace {

// Splits at the first 'x', and each half must be a whole number from 1 to 16384 with nothing after
// it. "1280x720" gives 1280 and 720; "1280x720x2" fails because "720x2" is not read to its end.
// When only the height is bad, w has already been written, so the caller must drop the result.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto parse = [](std::string_view s, int& out) {
    // from_chars takes no leading space or plus sign and reports overflow through ec, so " 1280"
    // and a number too large for an int are both refused.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0 && out <= 16384;
  };
  return parse(std::string_view(text).substr(0, x), w) && parse(std::string_view(text).substr(x + 1), h);
}

bool ParseDouble(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // An empty text also leaves end at a terminating zero, hence the separate test for it. The
  // comparison with 0 turns away NaN as well as negative numbers, as it is false for NaN.
  return end && *end == '\0' && !text.empty() && out >= 0;
}

}  // namespace

// On failure the result holds no options at all, so a half-filled record never leaves this
// function. The error's command stays Run except where a subcommand's own arguments are at fault,
// which decides the help that UsageHint points to.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options o;
  size_t i = 0;
  if (!args.empty()) {
    const std::string& first = args[0];
    // Run stands for "no subcommand" here. Only the first word is compared, so a subcommand must
    // come before everything else.
    Options::Command sub = Options::Command::Run;
    if (first == "adconfig") sub = Options::Command::AdConfig;
    else if (first == "serve-config") sub = Options::Command::ServeConfig;
    else if (first == "check-scenes") sub = Options::Command::CheckScenes;
    if (sub != Options::Command::Run) {
      o.command = sub;
      o.commandArgs.assign(args.begin() + 1, args.end());
      for (const std::string& a : o.commandArgs)
        if (a == "--help" || a == "-h") {
          // Help wins wherever it stands among the arguments and is handled before they are
          // counted: "check-scenes a b --help" shows help instead of complaining about two
          // folders.
          o.helpTopic = sub;
          o.command = Options::Command::Help;
          return {o, ""};
        }
      // The commands check their own arguments; a folder that looks like an option is a mistake here.
      if (sub == Options::Command::CheckScenes &&
          (o.commandArgs.size() > 1 || (o.commandArgs.size() == 1 && o.commandArgs[0].starts_with("-"))))
        return {std::nullopt, "check-scenes takes at most one folder", sub};
      return {o, ""};
    }
  }
  // Options::burst starts at 30, so its value cannot tell whether --burst was given; the check
  // after the loop needs to know.
  bool burstGiven = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // again as an option. The word is taken as it stands, which lets "--events -" through. False
    // means that the command line ended; a still names the option, since it refers to the element
    // and not to i.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    // Plain flags take no value. --help and --version only set the command and let the loop go on,
    // so a later mistake is still reported, and the last of the two wins if both are given.
    if (a == "--headless") o.headless = true;
    else if (a == "--bot") o.bot = true;
    else if (a == "--gles") o.glesOnly = true;
    else if (a == "--no-shadows") o.noShadows = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--help" || a == "-h") o.command = Options::Command::Help;
    else if (a == "--version") o.command = Options::Command::Version;
    else if (a == "--render") {
      if (!value(v) || v != "offscreen") return {std::nullopt, "--render takes 'offscreen'"};
      o.renderOffscreen = true;
    } else if (a == "--clock") {
      if (!value(v) || v != "virtual") return {std::nullopt, "--clock takes 'virtual'"};
      o.virtualClock = true;
    } else if (a == "--burst") {
      int n = 0;
      // With no value the result is a blank one whose ec reads as success, so the test of
      // v.empty() below is what catches a missing number.
      const auto [p, ec] = value(v) ? std::from_chars(v.data(), v.data() + v.size(), n) : std::from_chars_result{};
      if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < 1)
        return {std::nullopt, "--burst takes a number of frames"};
      o.burst = n;
      burstGiven = true;
    } else if (a == "--size") {
      // ParseSize writes straight into the options; a width stored before a bad height does no
      // harm, because the error return discards o.
      if (!value(v) || !ParseSize(v, o.width, o.height)) return {std::nullopt, "--size takes WxH"};
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return {std::nullopt, "--data-dir takes a directory"};
    } else if (a == "--ads-config-url") {
      if (!value(o.adsConfigUrl)) return {std::nullopt, "--ads-config-url takes an address"};
    } else if (a == "--ads-sim") {
      if (!value(o.adsSim)) return {std::nullopt, "--ads-sim takes a file"};
    } else if (a == "--script") {
      if (!value(o.script)) return {std::nullopt, "--script takes a file"};
    } else if (a == "--figures") {
      if (!value(o.figures)) return {std::nullopt, "--figures takes a file"};
    } else if (a == "--record-audio") {
      if (!value(o.recordAudio)) return {std::nullopt, "--record-audio takes a file"};
    } else if (a == "--scenes") {
      if (!value(o.scenesDir)) return {std::nullopt, "--scenes takes a directory"};
    } else if (a == "--events") {
      if (!value(o.events)) return {std::nullopt, "--events takes a file or -"};
    } else if (a == "--seconds") {
      double s;
      if (!value(v) || !ParseDouble(v, s)) return {std::nullopt, "--seconds takes a number of seconds"};
      o.seconds = s;
    } else if (a == "--seed") {
      unsigned long long n;
      if (!value(v)) return {std::nullopt, "--seed takes a number"};
      // Parsing into an unsigned type refuses a minus sign, and a number beyond 64 bits comes back
      // as an error in ec. A seed of 0 is valid and stays distinct from no seed, as o.seed is an
      // optional.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || p != v.data() + v.size()) return {std::nullopt, "--seed takes a number"};
      o.seed = n;
    } else {
      // A subcommand name that is not the first word ends up here as well: "--bot adconfig"
      // reports "unknown command: adconfig".
      return {std::nullopt, (a.starts_with("-") ? "unknown option: " : "unknown command: ") + a};
    }
  }
  // Pairings are checked only once all words are read, so their order does not matter: "--render
  // offscreen --headless" is as good as the reverse.
  if (o.renderOffscreen && !o.headless) return {std::nullopt, "--render offscreen goes with --headless"};
  // --headless does not set virtualClock, so "--headless --burst 5" is refused too.
  if (burstGiven && !o.virtualClock) return {std::nullopt, "--burst goes with --clock virtual"};
  if (!o.recordAudio.empty() && !o.headless) return {std::nullopt, "--record-audio goes with --headless"};
  return {o, ""};
}

}  // namespace hh
