/*
 * Reads a scripted run from JSON and tells whether an event satisfies a step's "until". LoadScript
 * reads the file and hands its text to ParseScript, which parses it under a depth limit and passes
 * the list's items one by one to ParseStep. The first fault ends the parse and leaves an error and
 * no steps. Errors travel up as text, and each layer adds its place: ParseStep says what is wrong,
 * StepError which step, LoadScript which file.
 */
#include "app/hushhouse/script.h"

#include "engine/platform/bounded_json.h"

#include <fstream>
#include <set>
#include <sstream>

namespace hh {

namespace {

using Json = nlohmann::json;

// Lists and objects within one another, the script's own list included; events are flat, so this is
// far more than any "until" needs, and a deeper script is refused before it can cost the stack.
constexpr int kMaxDepth = 16;

// The shape is checked before v is indexed, and out is left untouched on failure.
bool ReadPair(const Json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

std::string StepError(int index, const std::string& what) { return "script step " + std::to_string(index) + ": " + what; }

// Returns the fault, or nothing when the step is sound. s may be partly filled when a fault is
// returned, so the caller must not keep it.
std::optional<std::string> ParseStep(const Json& j, ScriptStep& s) {
  static const std::set<std::string> known = {"wait", "until", "timeout", "tap", "down", "up", "touch", "move", "for",
                                              "look", "type", "into", "bot", "screenshot", "quit"};
  if (!j.is_object()) return "is not an object";
  // Refusing unknown keys makes a misspelt one an error instead of a step that silently does less.
  // A new key has to be added to the set above as well as read below.
  for (auto& [key, value] : j.items())
    if (!known.count(key)) return "unknown key \"" + key + "\"";
  if (j.contains("wait")) {
    if (!j["wait"].is_number() || j["wait"].get<double>() < 0) return "\"wait\" takes seconds";
    s.wait = j["wait"].get<double>();
  }
  if (j.contains("until")) {
    // An empty object is refused because EventMatches would accept every event for it.
    if (!j["until"].is_object() || j["until"].empty()) return "\"until\" takes an object of keys";
    s.until = j["until"];
  }
  if (j.contains("timeout")) {
    if (!j["timeout"].is_number() || j["timeout"].get<double>() < 0) return "\"timeout\" takes seconds";
    s.timeout = j["timeout"].get<double>();
  }
  // Counts the action keys present. None is fine, for a step that only waits; two or more are
  // refused at the end.
  int actions = 0;
  auto takeName = [&](const char* key, ScriptStep::Action a) -> std::optional<std::string> {
    if (!j.contains(key)) return std::nullopt;
    ++actions;
    if (!j[key].is_string() || j[key].get<std::string>().empty()) return std::string("\"") + key + "\" takes a name";
    s.action = a;
    s.name = j[key].get<std::string>();
    return std::nullopt;
  };
  // A step with both "tap" and "down" passes this loop, the later name overwriting the earlier,
  // and is caught by the count.
  for (auto [key, action] : {std::pair{"tap", ScriptStep::Action::Tap}, {"down", ScriptStep::Action::Down},
                             {"up", ScriptStep::Action::Up}, {"screenshot", ScriptStep::Action::Screenshot}})
    if (auto e = takeName(key, action)) return e;
  if (j.contains("touch")) {
    ++actions;
    s.action = ScriptStep::Action::Touch;
    if (!ReadPair(j["touch"], s.point)) return "\"touch\" takes [x, y]";
  }
  if (j.contains("move")) {
    ++actions;
    s.action = ScriptStep::Action::Move;
    if (!ReadPair(j["move"], s.point)) return "\"move\" takes [x, y]";
    if (!j.contains("for") || !j["for"].is_number() || j["for"].get<double>() < 0) return "\"move\" needs \"for\": seconds";
    s.duration = j["for"].get<double>();
  } else if (j.contains("for")) {
    // A stray "for" is refused rather than ignored, as it would have no effect.
    return "\"for\" goes with \"move\"";
  }
  if (j.contains("look")) {
    ++actions;
    s.action = ScriptStep::Action::Look;
    if (!ReadPair(j["look"], s.point)) return "\"look\" takes [yaw, pitch]";
  }
  if (j.contains("type")) {
    ++actions;
    s.action = ScriptStep::Action::Type;
    if (!j["type"].is_string()) return "\"type\" takes a text";
    if (!j.contains("into") || !j["into"].is_string()) return "\"type\" needs \"into\": a control name";
    s.text = j["type"].get<std::string>();
    s.name = j["into"].get<std::string>();
  } else if (j.contains("into")) {
    return "\"into\" goes with \"type\"";
  }
  if (j.contains("bot")) {
    ++actions;
    s.action = ScriptStep::Action::Bot;
    if (!j["bot"].is_string() || (j["bot"] != "win" && j["bot"] != "lose")) return "\"bot\" takes \"win\" or \"lose\"";
    s.name = j["bot"].get<std::string>();
  }
  if (j.contains("quit")) {
    ++actions;
    s.action = ScriptStep::Action::Quit;
    if (!j["quit"].is_boolean()) return "\"quit\" takes true";
    // "quit": false is no action but still counts as one, so adding it to a "tap" is an error and
    // not a lost tap.
    if (!j["quit"].get<bool>()) s.action = ScriptStep::Action::None;
  }
  if (actions > 1) return "has more than one action";
  return std::nullopt;
}

}  // namespace

ParsedScript ParseScript(const std::string& text) {
  ParsedScript out;
  BoundedJson parsed;
  try {
    parsed = ParseBoundedJson(text, kMaxDepth);
  } catch (const Json::exception&) {
    out.error = "the script is not valid JSON";
    return out;
  }
  if (parsed.tooDeep) {
    const std::string what = "lists and objects nest deeper than " + std::to_string(kMaxDepth) + " levels";
    const std::vector<std::string>& where = *parsed.tooDeep;
    // The first entry of the path is read as the list index from 0, so "2" is reported as step 3.
    // stoi is reached only when the top level is a list, since an object's key need not be a
    // number.
    out.error = parsed.value.is_array() && !where.empty() ? StepError(std::stoi(where[0]) + 1, what) : "in the script " + what;
    return out;
  }
  const Json& doc = parsed.value;
  if (!doc.is_array()) {
    out.error = "the script must be a JSON array of steps";
    return out;
  }
  int index = 0;
  for (const Json& j : doc) {
    ScriptStep step;
    step.index = ++index;
    if (auto e = ParseStep(j, step)) {
      out.error = StepError(index, *e);
      // Drops the good steps before the fault, so that an error never comes with a partly usable
      // script.
      out.steps.clear();
      return out;
    }
    out.steps.push_back(std::move(step));
  }
  return out;
}

ParsedScript LoadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, "cannot read the script " + path};
  std::ostringstream text;
  text << in.rdbuf();
  ParsedScript parsed = ParseScript(text.str());
  if (!parsed.error.empty()) parsed.error = path + ": " + parsed.error;
  return parsed;
}

// Keys of the event that the pattern does not name are ignored: {"level": 2} matches {"level": 2,
// "time": 5.5}.
bool EventMatches(const nlohmann::json& pattern, const nlohmann::json& event) {
  if (!pattern.is_object() || !event.is_object()) return false;
  for (auto& [key, value] : pattern.items()) {
    auto it = event.find(key);
    if (it == event.end()) return false;
    // Numbers are compared as doubles, so 3 matches 3.0. Other values, nested objects included,
    // must be equal as a whole.
    if (it->is_number() && value.is_number()) {
      if (it->get<double>() != value.get<double>()) return false;
    } else if (*it != value) {
      return false;
    }
  }
  return true;
}

}  // namespace hh
