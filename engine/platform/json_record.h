// JSON text for plain records that list their fields once, on nlohmann/json:
//
//   struct GameData {
//     int32_t LevelCompleted;
//     std::optional<std::string> PlayerName;
//     template <class V> void Fields(V& v) { v("LevelCompleted", LevelCompleted); v("PlayerName", PlayerName); }
//   };
//   std::string text = hh::ToJson(data);          // {"LevelCompleted":3,"PlayerName":null}
//   hh::JsonStatus s = hh::FromJson(text, data);  // s.error names the fault; data untouched on failure
//   hh::JsonFields f = hh::ReadFields(text, data, data);  // reads what can be read, field by field
//
// Field types: bool (true/false), integers and floating point (JSON numbers), std::string, and
// std::optional of those (null when absent). Writing: keys in declaration order, no indentation,
// invalid UTF-8 replaced. Reading: the text must hold one JSON object; unknown keys are skipped; a
// missing key leaves the field as a value-initialised record has it (0, false, empty, null); a value of
// the wrong type or out of the field's range is an error. Nothing is thrown past the caller.
// ReadFields is the forgiving reader for stored records: each field on its own (see below).
#pragma once

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace hh {

struct JsonStatus {
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
  explicit operator bool() const { return Ok(); }
};

namespace json_detail {

using Json = nlohmann::ordered_json;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
constexpr bool kUnsupported = false;

template <class T>
Json ValueToJson(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return value ? ValueToJson(*value) : Json(nullptr);
  } else {
    return Json(value);
  }
}

// Empty text on success, otherwise what the value should have been.
template <class T>
std::string ValueFromJson(const Json& j, T& out) {
  if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return {};
    }
    typename T::value_type inner{};
    std::string error = ValueFromJson(j, inner);
    if (error.empty()) out = std::move(inner);
    return error;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) return "expected an integer";
    bool inRange = j.is_number_unsigned()
                       ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                       : std::in_range<T>(j.get<int64_t>());
    if (!inRange) return "integer out of range";
    out = j.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return "expected a number";
    out = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
  } else {
    static_assert(kUnsupported<T>, "field type has no JSON form");
  }
  return {};
}

struct Writer {
  Json object = Json::object();
  template <class T>
  void operator()(const char* name, const T& value) {
    object[name] = ValueToJson(value);
  }
};

struct Reader {
  const Json& object;
  std::string error;
  template <class T>
  void operator()(const char* name, T& value) {
    if (!error.empty()) return;
    auto it = object.find(name);
    if (it == object.end()) return;
    std::string fault = ValueFromJson(*it, value);
    if (!fault.empty()) error = std::string("\"") + name + "\": " + fault;
  }
};

// Reads each field from `object`; a field it cannot read, and with `damaged` a field the object
// lacks, takes its value from `fallback` (the JSON of another record of the type).
struct FieldReader {
  const Json& object;
  const Json& fallback;
  bool damaged;
  std::vector<std::string> faults;
  std::vector<std::string> unread;
  template <class T>
  void operator()(const char* name, T& value) {
    auto it = object.find(name);
    if (it != object.end()) {
      std::string fault = ValueFromJson(*it, value);
      if (fault.empty()) return;
      faults.push_back(std::string("\"") + name + "\": " + fault);
    } else if (!damaged) {
      return;
    }
    unread.push_back(name);
    ValueFromJson(fallback.at(name), value);  // written from the same type: always reads
  }
};

// Parses text that must hold one JSON object; empty error on success.
std::string ParseObject(std::string_view text, Json& out);
// The members of the one JSON object in text that come before any damage (a cut, a syntax error);
// a number is taken only when what follows it shows it whole. Empty error when the text is whole.
std::string SalvageObject(std::string_view text, Json& out);
std::string Dump(const Json& j);

}  // namespace json_detail

template <class T>
std::string ToJson(const T& record) {
  json_detail::Writer writer;
  // Fields() is one list for reading and writing, hence not const; the writer only reads.
  const_cast<T&>(record).Fields(writer);
  return json_detail::Dump(writer.object);
}

template <class T>
JsonStatus FromJson(std::string_view text, T& record) {
  json_detail::Json object;
  if (std::string error = json_detail::ParseObject(text, object); !error.empty()) return {error};
  T parsed{};
  json_detail::Reader reader{object, {}};
  parsed.Fields(reader);
  if (!reader.error.empty()) return {reader.error};
  record = std::move(parsed);
  return {};
}

// What ReadFields found. `faults` names each field that could not be read and any damage to the
// text; `unread` lists the fields that kept the fallback's values; `object` holds what was read,
// for a caller that can make sense of a value of another type.
struct JsonFields {
  std::vector<std::string> faults;
  std::vector<std::string> unread;
  json_detail::Json object = json_detail::Json::object();
  bool Whole() const { return faults.empty(); }
};

// Reads what can be read, field by field, into `out`: a field whose value is unusable keeps the value
// `fallback` has; a text damaged part-way (cut off, say) gives the fields before the damage and every
// other field keeps the fallback's value; text that is no object at all leaves `out` equal to
// `fallback`. In a whole text a missing key reads as zero, as with FromJson. `fallback` and `out` may
// be the same record.
template <class T>
JsonFields ReadFields(std::string_view text, const T& fallback, T& out) {
  JsonFields result;
  std::string damage = json_detail::SalvageObject(text, result.object);
  json_detail::Writer kept;
  const_cast<T&>(fallback).Fields(kept);  // the writer only reads
  T parsed{};
  json_detail::FieldReader reader{result.object, kept.object, !damage.empty(), {}, {}};
  parsed.Fields(reader);
  result.faults = std::move(reader.faults);
  if (!damage.empty()) result.faults.push_back(std::move(damage));
  result.unread = std::move(reader.unread);
  out = std::move(parsed);
  return result;
}

}  // namespace hh
