// JSON text parsed without building any value nested deeper than a limit. A deeper value would cost
// stack in every later copy, comparison and walk of the document (100,000 nested lists overflow it);
// it is dropped while reading, never built, and where it sat is reported so the reader can refuse
// the document naming the place. Depends on nlohmann/json.
//
//   BoundedJson doc = ParseBoundedJson(text, 32);   // throws nlohmann's parse errors
//   if (doc.tooDeep) ... (*doc.tooDeep)[0] is the first key or index on the way down
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

struct BoundedJson {
  nlohmann::json value;
  // The keys and list indices (as text) leading to the first list or object that would have been
  // nested deeper than the limit; none when nothing was dropped.
  std::optional<std::vector<std::string>> tooDeep;
};

// maxDepth: how many lists and objects may enclose one another (1: a flat list or object).
BoundedJson ParseBoundedJson(std::string_view text, int maxDepth);

}  // namespace hh
