/*
 * Turns the JSON of one component into values in its C++ fields and reports mismatches as faults
 * through BindContext. Plain values are checked and stored at once, while object paths and event
 * bindings are queued with AfterObjects and resolved in the second pass. The queued steps write
 * through references to the fields, so the component and its vectors must stay in place until
 * those steps have run. Finish has to come after the fields were visited, because it faults the
 * keys that no visit recorded in taken_.
 */
#include "engine/scene/field_reader.h"

#include "engine/scene/registry.h"

#include <cxxabi.h>

#include <cmath>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace hh {

std::string ComponentTypeName(std::type_index type) {
  if (const ComponentType* t = ComponentRegistry::FindByType(type)) return t->name;
  int status = 0;
  // The buffer comes from malloc, so it is released with free once name has copied the text; free
  // also accepts the null that a failed demangle leaves.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return std::string(ShortTypeName(name));
}

FieldReader::FieldReader(BindContext& context, const Json& fields, std::string where, std::string prefix)
    : context_(context), fields_(fields), where_(std::move(where)), prefix_(std::move(prefix)) {}

// Keys starting with "//" are let through, so a scene file can carry notes among its fields.
void FieldReader::Finish() {
  for (auto& [key, value] : fields_.items())
    if (!taken_.count(key) && key.rfind("//", 0) != 0) context_.Fault(where_ + ": unknown field '" + prefix_ + key + "'");
}

std::string FieldReader::TypeOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "true/false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "something else";
  }
}

bool FieldReader::Expect(bool ok, const Json& j, const char* wanted, const std::string& where) {
  if (!ok) Fault(where, std::string("expected ") + wanted + ", got " + TypeOf(j));
  return ok;
}

// Expects j to be an integer already and lo to be zero or less, since the unsigned branch checks
// only hi. For a uint8_t field (0 to 255), 300 fails against hi and -1 fails against lo. A
// non-negative signed value is compared as uint64_t, so hi may exceed the int64_t range.
bool FieldReader::Fits(const Json& j, int64_t lo, uint64_t hi, const std::string& where) {
  const bool ok = j.is_number_unsigned() ? j.get<uint64_t>() <= hi
                                         : j.get<int64_t>() >= lo && (j.get<int64_t>() < 0 || static_cast<uint64_t>(j.get<int64_t>()) <= hi);
  if (!ok) Fault(where, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + j.dump());
  return ok;
}

bool FieldReader::Finite(const Json& j, double max, const std::string& where) {
  const double d = j.get<double>();
  // Compared as a double before any narrowing: 1e39 is finite here but beyond a float's largest
  // value of about 3.4e38, so a float field rejects it.
  const bool ok = std::isfinite(d) && std::fabs(d) <= max;
  if (!ok) Fault(where, "expected a finite number, got " + j.dump());
  return ok;
}

// Writes to out only after the whole list has passed, so a faulty list leaves the caller's values
// as they were.
bool FieldReader::ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const std::string& where) {
  bool ok = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
  for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
  // Finite reports its own fault, so this returns at once instead of adding the list message
  // below.
  for (size_t i = 0; ok && i < j.size(); ++i)
    if (!Finite(j[i], std::numeric_limits<float>::max(), where)) return false;
  if (!ok) {
    std::string wanted = minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " or " + std::to_string(maxCount);
    Fault(where, "expected a list of " + wanted + " numbers, got " + (j.is_array() ? j.dump() : TypeOf(j)));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  return true;
}

void FieldReader::ReadColor(const Json& j, Color& out, const std::string& where) {
  if (j.is_string()) {
    // "#RRGGBB" or "#RRGGBBAA"
    const std::string& s = j.get_ref<const std::string&>();
    // Alpha starts at 255 for the short form: "#FF8000" fills only v[0] to v[2] with 255, 128 and
    // 0, which gives 1, about 0.502, 0 and alpha 1.
    unsigned v[4] = {0, 0, 0, 255};
    // The digits are checked before std::stoul, which would throw on text that is no number and
    // would accept a sign or leading space.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    for (size_t i = 0; ok && 1 + 2 * i < s.size(); ++i) v[i] = static_cast<unsigned>(std::stoul(s.substr(1 + 2 * i, 2), nullptr, 16));
    if (!ok) {
      Fault(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
      return;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return;
  }
  float v[4] = {0, 0, 0, 1};
  if (ReadFloats(j, v, 3, 4, where)) out = {v[0], v[1], v[2], v[3]};
}

// The queued step captures the context, the path and the finished message prefix rather than this
// reader, because a reader for a nested record is gone by the second pass. Resolve reports a
// missing or ambiguous path itself, so found is simply not called then.
void FieldReader::Deferred(const Json& j, const std::string& where, std::function<void(GameObject&)> found) {
  if (j.is_null()) return;
  if (!Expect(j.is_string(), j, "an object path or null", where)) return;
  context_.AfterObjects([&context = context_, path = j.get<std::string>(), field = Describe(where),
                         found = std::move(found)] {
    if (GameObject* object = context.Resolve(path, field)) found(*object);
  });
}

void FieldReader::ReadObject(const Json& j, Ref<GameObject>& out, const std::string& where) {
  // Cleared first, so null, a wrong type or an unresolved path all leave the reference empty.
  out.Reset();
  Deferred(j, where, [&out](GameObject& object) { out = &object; });
}

void FieldReader::ReadTransform(const Json& j, Transform*& out, const std::string& where) {
  out = nullptr;
  Deferred(j, where, [&out](GameObject& object) { out = &object.transform(); });
}

void FieldReader::ReadShared(const Json& j, std::type_index type, void*& out, const std::string& where) {
  out = nullptr;
  if (j.is_null() || !Expect(j.is_string(), j, "the name of a shared record", where)) return;
  const std::string& name = j.get_ref<const std::string&>();
  // Asked separately from Get so that an unknown name and a record of another type get different
  // messages.
  if (!SharedAssets::Has(name)) {
    Fault(where, "unknown shared record '" + name + "'");
    return;
  }
  out = SharedAssets::Get(name, type);
  if (!out) Fault(where, "shared record '" + name + "' is of another type than the field");
}

void FieldReader::ReadAsset(const Json& j, std::type_index type, std::shared_ptr<const void>& out,
                            const std::string& where) {
  out.reset();
  std::string kind = Assets::KindOf(type);
  // Checked before the null test, so a field whose asset type has no resolver faults even when the
  // file says null.
  if (kind.empty()) {
    std::string name = ComponentTypeName(type);  // "Sprite const*"
    Fault(where, "no asset resolver is registered for " + name.substr(0, name.find(' ')));
    return;
  }
  if (j.is_null() || !Expect(j.is_string(), j, ("the name of a " + kind).c_str(), where)) return;
  const std::string& name = j.get_ref<const std::string&>();
  out = Assets::Resolve(type, name);
  if (!out) Fault(where, "unknown " + kind + " '" + name + "'");
}

namespace {

// Picks the variant member from the JSON type, trying int before float. 3 becomes an int, 3.5 a
// float, and 3000000000, being above INT_MAX, a float too. Null, lists, objects and numbers beyond
// float range return false.
bool ArgFromJson(const nlohmann::json& j, EventArg& out) {
  const bool isInt = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t{INT_MAX}
                                            : j.is_number_integer() && std::in_range<int>(j.get<int64_t>());
  if (j.is_boolean()) out = j.get<bool>();
  else if (isInt) out = j.get<int>();
  else if (j.is_number() && std::fabs(j.get<double>()) <= FLT_MAX) out = j.get<float>();
  else if (j.is_string()) out = j.get<std::string>();
  else return false;
  return true;
}

}  // namespace

// Replaces the listeners already in out. A bad entry is faulted and skipped on its own, so the
// rest of the list is still read.
void FieldReader::ReadEventList(const Json& j, EventList& out, const std::string& where) {
  out.RemoveAllListeners();
  if (!Expect(j.is_array(), j, "a list of listeners", where)) return;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& item = j[i];
    std::string at = where + "[" + std::to_string(i) + "]";
    if (!Expect(item.is_object(), item, "a listener {target, component, operation}", at)) continue;
    bool ok = true;
    // Both key loops run to the end before the entry is dropped, so one load reports all its
    // unknown and missing keys.
    for (auto& [key, value] : item.items())
      if (key != "target" && key != "component" && key != "operation" && key != "argument") {
        Fault(at, "unknown key '" + key + "'");
        ok = false;
      }
    for (const char* key : {"target", "component", "operation"})
      if (!item.contains(key) || !item[key].is_string()) {
        Fault(at, std::string("needs \"") + key + "\" as a text");
        ok = false;
      }
    if (!ok) continue;
    EventListener listener;
    listener.targetPath = item["target"].get<std::string>();
    listener.component = item["component"].get<std::string>();
    listener.operation = item["operation"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(listener.component);
    if (!type) {
      Fault(at, "unknown component '" + listener.component + "'");
      continue;
    }
    const Operation* op = type->FindOperation(listener.operation);
    if (!op) {
      Fault(at, "component '" + listener.component + "' has no operation '" + listener.operation + "'");
      continue;
    }
    if (item.contains("argument")) {
      // The argument is stored already converted, so 3 for a Float operation is kept as 3.0f.
      // ConvertArg accepts any value for ArgKind::None, hence the extra test that rejects an
      // argument the operation would ignore. Without the key, listener.argument stays monostate
      // and Invoke passes on the event's value.
      EventArg given;
      if (!ArgFromJson(item["argument"], given) || !ConvertArg(given, op->arg, listener.argument) ||
          op->arg == ArgKind::None) {
        Fault(at, "operation '" + listener.operation + "' takes " + ArgKindName(op->arg) + ", got " +
                      TypeOf(item["argument"]));
        continue;
      }
    }
    // The lambda is mutable because it moves its own listener into the list, so the step can run
    // only once. The captured type pointer stays valid because registry entries live in a std::map
    // and are updated in place.
    context_.AfterObjects([&context = context_, &out, type, listener = std::move(listener),
                           field = Describe(at)]() mutable {
      GameObject* object = context.Resolve(listener.targetPath, field);
      if (!object) return;
      // Only a check that the component is there at load; Invoke looks it up again each time the
      // event fires.
      if (!type->find(*object)) {
        context.Fault(field + ": object '" + listener.targetPath + "' has no component '" + listener.component + "'");
        return;
      }
      listener.target = object;
      out.AddBinding(std::move(listener));
    });
  }
}

std::string FieldLimits::Decimal(double value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros, so 0.1f widened to double prints as
  // "0.1".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Builds the path from the object upwards: "Play", then "Menu/Play", then "Canvas/Menu/Play".
std::string FieldReader::PathOf(const GameObject& object) {
  std::string path = object.Name();
  for (Transform* t = object.transform().Parent(); t; t = t->Parent()) path = t->gameObject().Name() + "/" + path;
  return path;
}

}  // namespace hh
