#include "engine/platform/bounded_json.h"

namespace hh {

namespace {

using Json = nlohmann::json;
using Event = Json::parse_event_t;

// Where the parser is: one frame per open list or object that is being kept.
struct Frame {
  bool list = false;
  size_t index = 0;  // lists: the next element's
  std::string key;   // objects: the current member's
};

std::string Step(const Frame& f) { return f.list ? std::to_string(f.index) : f.key; }

}  // namespace

BoundedJson ParseBoundedJson(std::string_view text, int maxDepth) {
  BoundedJson out;
  std::vector<Frame> frames;
  // Depth as nlohmann counts it: a list or object opened at depth d holds keys and values at d + 1.
  // Everything inside a dropped value comes at a depth beyond the limit and is ignored.
  auto callback = [&](int depth, Event event, Json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        if (depth > static_cast<int>(frames.size())) return false;
        if (depth >= maxDepth) {
          if (!out.tooDeep) {
            std::vector<std::string> where;
            for (const Frame& f : frames) where.push_back(Step(f));
            out.tooDeep = std::move(where);
          }
          if (!frames.empty() && frames.back().list) ++frames.back().index;
          return false;
        }
        frames.push_back({event == Event::array_start, 0, {}});
        return true;
      case Event::key:
        if (depth == static_cast<int>(frames.size()) && !frames.empty()) frames.back().key = parsed.get<std::string>();
        return true;
      case Event::value:
        if (depth == static_cast<int>(frames.size()) && !frames.empty() && frames.back().list) ++frames.back().index;
        return true;
      case Event::object_end:
      case Event::array_end:
        frames.pop_back();
        if (!frames.empty() && frames.back().list) ++frames.back().index;
        // A member whose value was dropped is left as a placeholder; take it out.
        if (event == Event::object_end)
          for (auto it = parsed.begin(); it != parsed.end();)
            it = it->is_discarded() ? parsed.erase(it) : std::next(it);
        return true;
    }
    return true;
  };
  out.value = Json::parse(text.begin(), text.end(), callback);
  return out;
}

}  // namespace hh
