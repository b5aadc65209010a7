#include "engine/platform/json_record.h"

namespace hh::json_detail {

std::string ParseObject(std::string_view text, Json& out) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "empty text";
  try {
    out = Json::parse(text);
  } catch (const Json::exception& e) {
    return std::string("not JSON: ") + e.what();
  }
  if (!out.is_object()) return std::string("expected a JSON object, found ") + out.type_name();
  return {};
}

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace hh::json_detail
