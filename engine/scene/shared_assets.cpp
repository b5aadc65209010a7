#include "engine/scene/shared_assets.h"

#include <map>
#include <string_view>

namespace hh {

namespace {

struct Entry {
  std::type_index type{typeid(void)};
  std::function<void*()> get;
};

std::map<std::string, Entry>& Records() {
  static std::map<std::string, Entry> records;
  return records;
}

// typeid of a pointer to a class that one file knows only by a forward declaration is a separate
// object there; some C++ libraries (the web's) compare type_info objects by address, so the types
// are compared by their mangled names instead. A leading '*' only marks a name as file-local.
bool SameType(std::type_index a, std::type_index b) {
  auto plain = [](const char* name) { return std::string_view(name[0] == '*' ? name + 1 : name); };
  return a == b || plain(a.name()) == plain(b.name());
}

}  // namespace

void SharedAssets::Register(const std::string& name, std::type_index type, std::function<void*()> get) {
  Records()[name] = {type, std::move(get)};
}

void SharedAssets::Unregister(const std::string& name) { Records().erase(name); }

bool SharedAssets::Has(const std::string& name) { return Records().count(name) != 0; }

void* SharedAssets::Get(const std::string& name, std::type_index type) {
  auto it = Records().find(name);
  if (it == Records().end() || !SameType(it->second.type, type)) return nullptr;
  return it->second.get();
}

}  // namespace hh
