// Scripted input: a JSON array of steps, each of which may wait, then act. Parsed whole before the run,
// so a faulty file is refused before anything happens.
#pragma once

#include "engine/math/math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace hh {

struct ScriptStep {
  enum class Action { None, Tap, Down, Up, Touch, Move, Look, Type, Bot, Screenshot, Quit };
  double wait = 0;                           // seconds of real time before acting
  std::optional<nlohmann::json> until;       // keys an event must match
  std::optional<double> timeout;             // seconds; give up on until
  Action action = Action::None;
  std::string name;                          // tap/down/up/type target, bot mode, screenshot file
  Vec2 point{0, 0};                          // touch fractions, move axes, look degrees
  double duration = 0;                       // move "for"
  std::string text;                          // type
  int index = 0;                             // position in the script, from 1, for messages
};

struct ParsedScript {
  std::vector<ScriptStep> steps;
  std::string error;  // empty when the script is sound
};

ParsedScript ParseScript(const std::string& text);
ParsedScript LoadScript(const std::string& path);
// True when every key of `pattern` is in `event` with an equal value.
bool EventMatches(const nlohmann::json& pattern, const nlohmann::json& event);

}  // namespace hh
