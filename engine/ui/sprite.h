// Sprite: a named picture for UI images, loaded from <sprite directory>/<name>.png, with the border
// widths (pixels of the picture) that sliced images keep unstretched. Borders come from the
// directory's sprites.json ({"button": {"border": [left, bottom, right, top]}}), which the sprite
// generator writes beside the pictures. Scene files name sprites as assets of kind "sprite".
#pragma once

#include "engine/render/texture.h"

#include <memory>
#include <string>

namespace hh {

class Sprite {
 public:
  Sprite(std::string name, std::shared_ptr<Texture> texture, Vec4 border);

  // Cached by name; null (with a warning once) when the picture is missing or unreadable.
  static std::shared_ptr<Sprite> Find(const std::string& name);
  // Where Find looks; default: sprites/ in the game's asset folder. Clears the cache.
  static void SetDirectory(std::string directory);
  static const std::string& Directory();

  const std::string& Name() const { return name_; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  Vec2 Size() const;
  Vec4 Border() const { return border_; }  // left, bottom, right, top in pixels

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Vec4 border_;
};

}  // namespace hh
