// The recipes of the game's surface textures: each draws a colour picture and a height field that
// wrap at their edges, so a surface repeats seamlessly over a wall, a floor or the lawn.
#pragma once

#include <array>
#include <vector>

namespace texgen {

using Rgb = std::array<float, 3>;  // 0..1 a channel

struct Surface {
  int size = 0;               // pixels a side
  std::vector<Rgb> albedo;    // size * size, rows from the top
  std::vector<float> height;  // size * size, 0..1; empty: no normal map
  float bump = 0;             // how many pixels of slope one unit of height makes
};

struct SurfaceRecipe {
  const char* name;  // the file names: <name>.jpg and, with a height field, <name>_n.jpg
  Surface (*draw)();
};

extern const std::array<SurfaceRecipe, 11> kSurfaces;

}  // namespace texgen
