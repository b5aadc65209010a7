/*
 * Loads sprites by name from one directory and keeps them, together with the names that failed, in
 * a single catalogue made on first use. Find looks in both lists before touching the disk, then
 * joins the picture with its border from sprites.json, which is read once, when the first picture
 * loads.
 */
#include "engine/ui/sprite.h"

#include "engine/platform/asset_dir.h"
#include "engine/platform/log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

namespace hh {
namespace {

struct Catalogue {
  std::string directory = (AssetDir() / "sprites").string();
  std::map<std::string, std::shared_ptr<Sprite>> loaded;
  std::set<std::string> missing;  // warned once each
  nlohmann::json borders;
  bool bordersRead = false;
};

Catalogue& C() {
  static Catalogue catalogue;
  return catalogue;
}

Vec4 BorderOf(const std::string& name) {
  Catalogue& c = C();
  if (!c.bordersRead) {
    // Set before reading, so an absent or broken file is not tried again for each sprite.
    c.bordersRead = true;
    std::ifstream in(c.directory + "/sprites.json");
    if (in) c.borders = nlohmann::json::parse(in, nullptr, false);
    if (c.borders.is_discarded()) {
      Log::Warning("Sprite borders in '" + c.directory + "/sprites.json' are not valid JSON; sprites stretch whole");
      c.borders = nlohmann::json::object();
    }
  }
  const nlohmann::json* border = nullptr;
  // Each level is checked first because operator[] on a non-const json object would insert a
  // missing key.
  if (c.borders.is_object() && c.borders.contains(name) && c.borders[name].is_object() &&
      c.borders[name].contains("border"))
    border = &c.borders[name]["border"];
  // Without a list of exactly four entries the sprite has no border; a single entry that is not a
  // number counts as 0.
  if (!border || !border->is_array() || border->size() != 4) return {0, 0, 0, 0};
  Vec4 out{0, 0, 0, 0};
  for (int i = 0; i < 4; ++i)
    if ((*border)[i].is_number()) out[i] = (*border)[i].get<float>();
  return out;
}

}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Vec4 border)
    : name_(std::move(name)), texture_(std::move(texture)), border_(border) {}

Vec2 Sprite::Size() const {
  return texture_ ? Vec2(static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())) : Vec2(0, 0);
}

std::shared_ptr<Sprite> Sprite::Find(const std::string& name) {
  Catalogue& c = C();
  if (auto it = c.loaded.find(name); it != c.loaded.end()) return it->second;
  // A picture added after a failed lookup is not seen until SetDirectory clears the catalogue.
  if (c.missing.count(name)) return nullptr;
  // Names come from scene files: only plain names, never a way out of the sprite folder.
  bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
  std::shared_ptr<Texture> texture = plain ? Texture::FromPngFile(c.directory + "/" + name + ".png") : nullptr;
  if (!texture) {
    c.missing.insert(name);
    Log::Warning("Sprite '" + name + "' not found in '" + c.directory + "'");
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(name, std::move(texture), BorderOf(name));
  c.loaded[name] = sprite;
  return sprite;
}

void Sprite::SetDirectory(std::string directory) {
  // Also forgets the borders and the failed names. Sprites still held elsewhere live on, but Find
  // then makes new objects.
  C() = Catalogue{};
  C().directory = std::move(directory);
}

const std::string& Sprite::Directory() { return C().directory; }

}  // namespace hh
