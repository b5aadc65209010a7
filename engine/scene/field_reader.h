// FieldReader: the visitor a component's `Fields(V&)` runs under when a scene file is loaded or
// checked. It reads each declared field from the component's JSON, reports wrong types, leaves
// references (object paths) for the second pass and reports keys that no field takes.
// Also HH_ENUM, which names an enum's members for scene files. Depends on core and nlohmann/json.
//
// Field values in a file, by C++ type:
//   bool true/false; integers; float/double any number; std::string a text; std::optional<std::string>
//   a text or null; enums a member name (with HH_ENUM) or an integer; Vec2/Vec3/Vec4 lists of 2/3/4
//   numbers; Quat euler degrees [x, y, z]; Color [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB[AA]";
//   std::vector<T> a list of T; a record with its own Fields(V&) an object of its fields;
//   Ref<GameObject>, Ref<SomeComponent>, Transform* the object's root path ("Canvas/Menu/Play") or
//   null; T* (a shared record) the record's registered name ("GameData"); std::shared_ptr<const T>
//   (an asset) the asset's name through the resolver registered for T; EventList a list of
//   {"target": path, "component": type, "operation": name, "argument": value (optional)}.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/scene/assets.h"
#include "engine/scene/event_list.h"
#include "engine/scene/shared_assets.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace hh {

// Enum member names for scene files; HH_ENUM specialises it. Without it enums are read as ints.
template <class E>
struct EnumNames {
  static constexpr bool kDefined = false;
};

// What a load or check provides to the readers: fault reporting, the second pass, path lookup.
class BindContext {
 public:
  virtual ~BindContext() = default;
  virtual void Fault(const std::string& message) = 0;  // message already names object and field
  virtual void AfterObjects(std::function<void()> step) = 0;
  // The one object at a root path ("Canvas/Menu/Play"); faults and returns null when no object or
  // more than one has that path. `where` starts the message.
  virtual GameObject* Resolve(const std::string& path, const std::string& where) = 0;
};

namespace scene_detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace scene_detail

class FieldReader;

template <class T>
concept HasFields = requires(T& t, FieldReader& r) { t.Fields(r); };

// Human name of a component type for messages: its registered name, else its C++ name.
std::string ComponentTypeName(std::type_index type);

class FieldReader {
 public:
  using Json = nlohmann::json;

  // `where` names the owner ("object 'A/B', component 'T'"); `prefix` leads the field names of a
  // nested record ("GameLevels[0].").
  FieldReader(BindContext& context, const Json& fields, std::string where, std::string prefix = "");

  template <class T>
  void operator()(std::string_view name, T& field) {
    taken_.emplace(name);
    auto it = fields_.find(name);
    if (it == fields_.end()) return;
    Read(*it, field, prefix_ + std::string(name));
  }

  // Faults for every key that no declared field took.
  void Finish();

 private:
  std::string Describe(const std::string& field) const { return where_ + ", field '" + field + "'"; }
  void Fault(const std::string& field, const std::string& problem) { context_.Fault(Describe(field) + ": " + problem); }
  bool Expect(bool ok, const Json& j, const char* wanted, const std::string& where);
  // A whole number within lo..hi; a number that the field's type holds as a finite one (max: its largest).
  bool Fits(const Json& j, int64_t lo, uint64_t hi, const std::string& where);
  bool Finite(const Json& j, double max, const std::string& where);
  static std::string TypeOf(const Json& j);
  bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const std::string& where);
  void ReadColor(const Json& j, Color& out, const std::string& where);
  void ReadEventList(const Json& j, EventList& out, const std::string& where);
  void ReadObject(const Json& j, Ref<GameObject>& out, const std::string& where);
  void ReadTransform(const Json& j, Transform*& out, const std::string& where);
  void ReadShared(const Json& j, std::type_index type, void*& out, const std::string& where);
  void ReadAsset(const Json& j, std::type_index type, std::shared_ptr<const void>& out, const std::string& where);
  // In these, `where` is the field's name (or "list[2]", "record.field"), for messages.
  // Calls found(object) in the second pass when `j` is a path that resolves; null leaves the field empty.
  void Deferred(const Json& j, const std::string& where, std::function<void(GameObject&)> found);

  template <class T>
  void Read(const Json& j, T& out, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
      if (Expect(j.is_boolean(), j, "true or false", where)) out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      ReadEnum(j, out, where);
    } else if constexpr (std::is_integral_v<T>) {
      if (Expect(j.is_number_integer(), j, "an integer", where) &&
          Fits(j, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), where))
        out = j.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
      if (Expect(j.is_number(), j, "a number", where) && Finite(j, std::numeric_limits<T>::max(), where))
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (Expect(j.is_string(), j, "a text", where)) out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      if (j.is_null()) out.reset();
      else if (Expect(j.is_string(), j, "a text or null", where)) out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
      float v[4] = {0, 0, 0, 0};
      constexpr size_t n = sizeof(T) / sizeof(float);
      if (ReadFloats(j, v, n, n, where))
        for (size_t i = 0; i < n; ++i) out[static_cast<int>(i)] = v[i];
    } else if constexpr (std::is_same_v<T, Quat>) {
      float v[3] = {0, 0, 0};  // euler degrees, as transforms are written
      if (ReadFloats(j, v, 3, 3, where)) out = EulerDegrees({v[0], v[1], v[2]});
    } else if constexpr (std::is_same_v<T, Color>) {
      ReadColor(j, out, where);
    } else if constexpr (std::is_same_v<T, EventList>) {
      ReadEventList(j, out, where);
    } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
      ReadObject(j, out, where);
    } else if constexpr (scene_detail::IsRef<T>::value) {
      using C = typename scene_detail::IsRef<T>::Target;
      static_assert(std::is_base_of_v<Component, C>, "a Ref field names a GameObject or a component");
      out.Reset();
      Deferred(j, where, [&context = context_, &out, field = Describe(where)](GameObject& object) {
        if (C* c = object.GetComponent<C>()) out = c;
        else context.Fault(field + ": object '" + PathOf(object) + "' has no " + ComponentTypeName(typeid(C)));
      });
    } else if constexpr (std::is_same_v<T, Transform*>) {
      ReadTransform(j, out, where);
    } else if constexpr (std::is_pointer_v<T>) {
      using R = std::remove_pointer_t<T>;
      void* found = nullptr;
      ReadShared(j, typeid(std::remove_cv_t<R>*), found, where);  // the record type may be incomplete here
      out = static_cast<R*>(found);
    } else if constexpr (scene_detail::IsSharedPtr<T>::value) {
      using A = std::remove_cv_t<typename scene_detail::IsSharedPtr<T>::Target>;
      std::shared_ptr<const void> found;
      ReadAsset(j, Assets::Key<A>(), found, where);
      out = std::const_pointer_cast<A>(std::static_pointer_cast<const A>(found));
    } else if constexpr (scene_detail::IsVector<T>::value) {
      if (!Expect(j.is_array(), j, "a list", where)) return;
      out.clear();
      out.resize(j.size());  // sized once: the second pass writes into these elements
      for (size_t i = 0; i < j.size(); ++i) Read(j[i], out[i], where + "[" + std::to_string(i) + "]");
    } else if constexpr (HasFields<T>) {
      if (!Expect(j.is_object(), j, "an object of fields", where)) return;
      FieldReader nested(context_, j, where_, where + ".");
      out.Fields(nested);
      nested.Finish();
    } else {
      static_assert(sizeof(T) == 0, "this field type cannot be read from a scene file");
    }
  }

  template <class E>
  void ReadEnum(const Json& j, E& out, const std::string& where) {
    if (j.is_number_integer()) {
      if (Fits(j, std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max(), where)) out = static_cast<E>(j.get<int>());
      return;
    }
    if constexpr (EnumNames<E>::kDefined) {
      if (!Expect(j.is_string(), j, "a member name or an integer", where)) return;
      std::string names;
      for (auto& [name, value] : EnumNames<E>::kMembers) {
        if (j.get<std::string>() == name) {
          out = value;
          return;
        }
        names += (names.empty() ? "" : ", ") + std::string(name);
      }
      Fault(where, "unknown member '" + j.get<std::string>() + "' (one of " + names + ")");
    } else {
      Expect(false, j, "an integer", where);
    }
  }

  static std::string PathOf(const GameObject& object);

  BindContext& context_;
  const Json& fields_;
  std::string where_;
  std::string prefix_;
  std::set<std::string, std::less<>> taken_;
};

// Bounds a component puts on its fields beyond their types, checked once they are read. A component
// type names them in a member template of its own:
//   template <class L> void Limits(L& limit) const { limit("maxParticles", maxParticles, 0, 10000); }
class FieldLimits {
 public:
  FieldLimits(BindContext& context, std::string where) : context_(context), where_(std::move(where)) {}

  template <class T>
  void operator()(std::string_view field, const T& value, T lo, T hi) {
    if (!(value >= lo && value <= hi))
      context_.Fault(where_ + ", field '" + std::string(field) + "': " + Number(value) + " is outside " + Number(lo) +
                     " to " + Number(hi));
  }

 private:
  template <class T>
  static std::string Number(T value) {
    if constexpr (std::is_integral_v<T>) return std::to_string(value);
    else return Decimal(double(value));
  }
  static std::string Decimal(double value);  // as few digits as say it
  BindContext& context_;
  std::string where_;
};

template <class T>
concept HasFieldLimits = requires(const T& t, FieldLimits& limit) { t.Limits(limit); };

}  // namespace hh

// HH_ENUM(Ease, {"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}) at global scope.
#define HH_ENUM(E, ...)                                                              \
  template <>                                                                        \
  struct hh::EnumNames<E> {                                                          \
    static constexpr bool kDefined = true;                                           \
    static constexpr std::pair<std::string_view, E> kMembers[] = {__VA_ARGS__};      \
  };
