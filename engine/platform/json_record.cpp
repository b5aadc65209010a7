/*
 * Parses JSON objects strictly or leniently and writes them back as text. ParseObject accepts a
 * complete object or reports an error. SalvageObject runs the parser over a SalvageHandler, which
 * copies root members into the output as they prove complete, so those read before any damage
 * remain.
 */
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

namespace {

// Collects the root object's members as the parser meets them and stops at the first damage.
class SalvageHandler : public nlohmann::json_sax<Json> {
 public:
  explicit SalvageHandler(Json& out) : out_(out) {}

  bool null() override { return Value(nullptr); }
  bool boolean(bool v) override { return Value(v); }
  bool number_integer(number_integer_t v) override { return Number(v); }
  bool number_unsigned(number_unsigned_t v) override { return Number(v); }
  bool number_float(number_float_t v, const string_t&) override { return Number(v); }
  bool string(string_t& v) override { return Value(v); }
  bool binary(binary_t&) override { return Value(nullptr); }  // JSON text has none
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool key(string_t& k) override {
    if (depth_ == 1) {
      // The waiting number belongs to the previous key, so it must be stored before key_ changes.
      Commit();
      key_ = k;
    }
    return true;
  }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error_ = std::string("damaged: ") + e.what();
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  bool NotAnObject(const Json& root) {
    error_ = std::string("expected a JSON object, found ") + root.type_name();
    return false;
  }
  // Strings and literals arrive whole; a number cut short looks whole until what follows it.
  bool Value(Json v) {
    if (depth_ == 0) return NotAnObject(v);
    if (depth_ == 1) out_[key_] = std::move(v);
    return true;
  }
  bool Number(Json v) {
    if (depth_ == 0) return NotAnObject(v);
    // Held back because a cut "12" may have been "123". In {"a":1,"b":12 the key "b" commits a,
    // but the text ends before anything commits b, so only a is kept.
    if (depth_ == 1) pending_ = std::move(v);
    return true;
  }
  // Nested values are kept only by their type: the records read here have no nested fields.
  bool Open(Json empty) {
    if (depth_ == 0 && !empty.is_object()) return NotAnObject(empty);
    // The placeholder waits for its closing bracket, so a nested value that is cut off leaves its
    // key out.
    if (depth_ == 1) nested_ = std::move(empty);
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    if (depth_ == 1 && nested_) {
      out_[key_] = std::move(*nested_);
      nested_.reset();
    }
    // No further key follows the last member, so the root's closing brace commits its number.
    if (depth_ == 0) Commit();
    return true;
  }
  void Commit() {
    if (pending_) out_[key_] = std::move(*pending_);
    pending_.reset();
  }

  Json& out_;
  std::size_t depth_ = 0;
  std::string key_;
  std::optional<Json> pending_;
  std::optional<Json> nested_;
  std::string error_;
};

}  // namespace

std::string SalvageObject(std::string_view text, Json& out) {
  // Cleared first, so that blank text yields an empty object and not the caller's old content.
  out = Json::object();
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "empty text";
  SalvageHandler handler(out);
  // Text after the closing brace is an error too: {"a":1} x reports damage but keeps a.
  bool whole = Json::sax_parse(text, &handler);
  if (whole) return {};
  return handler.Error().empty() ? "damaged" : handler.Error();
}

// Invalid UTF-8 is replaced because the default handler would throw.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace hh::json_detail
