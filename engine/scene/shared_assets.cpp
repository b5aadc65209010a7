#include "engine/scene/shared_assets.h"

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

std::type_index SharedAssets::TypeOf(const std::string& name) {
  auto it = Records().find(name);
  return it == Records().end() ? std::type_index(typeid(void)) : it->second.type;
}

void* SharedAssets::Get(const std::string& name, std::type_index type) {
  auto it = Records().find(name);
  if (it == Records().end() || it->second.type != type) return nullptr;
  return it->second.get();
}

std::vector<std::string> SharedAssets::Names() {
  std::vector<std::string> names;
  for (auto& [name, entry] : Records()) names.push_back(name);
  return names;
}

}  // namespace hh
