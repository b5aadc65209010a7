#include "engine/scene/shared_assets.h"

#include <cstring>
#include <map>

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

}  // namespace

void SharedAssets::Register(const std::string& name, std::type_index type, std::function<void*()> get) {
  Records()[name] = {type, std::move(get)};
}

void SharedAssets::Unregister(const std::string& name) { Records().erase(name); }

bool SharedAssets::Has(const std::string& name) { return Records().count(name) != 0; }

void* SharedAssets::Get(const std::string& name, std::type_index type) {
  auto it = Records().find(name);
  // By the types' names: a field may name a pointer to a record type that is incomplete where it is
  // declared, whose type information some C++ libraries keep apart from the complete type's (the web
  // build's compares addresses).
  if (it == Records().end() || std::strcmp(it->second.type.name(), type.name()) != 0) return nullptr;
  return it->second.get();
}

}  // namespace hh
