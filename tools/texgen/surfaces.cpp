#include "tools/texgen/surfaces.h"

#include "tools/texgen/noise.h"

#include <algorithm>
#include <cmath>

namespace texgen {
namespace {

constexpr int kSize = 256;
constexpr float kN = kSize;

float Smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}
Rgb Scale(const Rgb& a, float k) { return {a[0] * k, a[1] * k, a[2] * k}; }

// Fractal noise over the picture in pixels; `period` cells span its width.
float Noise(float x, float y, int period, int octaves, uint32_t seed) {
  return Fbm(x * period / kN, y * period / kN, period, octaves, seed);
}

// Runs paint(x, y, colour, height) for every pixel of a kSize picture.
template <class Paint>
Surface Draw(float bump, bool relief, Paint paint) {
  Surface s;
  s.size = kSize;
  s.bump = bump;
  s.albedo.resize(static_cast<size_t>(kSize) * kSize);
  if (relief) s.height.resize(s.albedo.size());
  float unused = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const size_t i = static_cast<size_t>(y) * kSize + x;
      paint(static_cast<float>(x), static_cast<float>(y), s.albedo[i], relief ? s.height[i] : unused);
    }
  return s;
}

// Outer walls: 16 courses of 5 bricks in running bond, recessed mortar with ragged edges.
Surface Brick() {
  return Draw(3.0f, true, [](float x, float y, Rgb& c, float& h) {
    constexpr float kCourse = kN / 16, kLength = kN / 5;
    const int course = static_cast<int>(y / kCourse);
    const float along = x + (course % 2) * kLength / 2;
    const int brick = static_cast<int>(std::floor(along / kLength)) % 5;
    const float lx = along - std::floor(along / kLength) * kLength, ly = y - course * kCourse;
    float edge = std::min({lx, kLength - lx, ly, kCourse - ly});
    edge += (Noise(x, y, 32, 3, 11) - 0.5f) * 2.0f;
    const float face = Smoothstep(0.9f, 2.2f, edge);
    const float tone = Hash(brick, course, 3);
    const Rgb red = Mix(Rgb{0.60f, 0.27f, 0.19f}, Rgb{0.72f, 0.40f, 0.28f}, tone);
    const Rgb burnt = Mix(red, Rgb{0.36f, 0.20f, 0.16f}, Hash(brick, course, 4) > 0.82f ? 0.6f : 0.0f);
    const float grain = Noise(x, y, 64, 3, 5);
    const Rgb brickColour = Scale(burnt, 0.82f + 0.36f * grain);
    const Rgb mortar = Scale(Rgb{0.66f, 0.64f, 0.60f}, 0.85f + 0.3f * Noise(x, y, 128, 2, 6));
    c = Mix(mortar, brickColour, face);
    h = face * (0.75f + 0.25f * grain) + (1 - face) * 0.15f * Noise(x, y, 128, 2, 7);
  });
}

// Garage and shed walls: painted lap boards, eight to the picture, each casting a thin shadow line
// over the one below.
Surface Siding() {
  return Draw(4.0f, true, [](float x, float y, Rgb& c, float& h) {
    constexpr float kBoard = kN / 8;
    const int board = static_cast<int>(y / kBoard);
    const float ly = y - board * kBoard;
    const float grain = Fbm(x * 8 / kN, y * 64 / kN, 8, 3, 21 + static_cast<uint32_t>(board));
    const float wear = Noise(x, y, 16, 4, 22);
    const float shade = 1 - 0.45f * Smoothstep(kBoard - 5, kBoard - 1, ly);
    c = Scale(Rgb{0.86f, 0.87f, 0.88f}, shade * (0.86f + 0.12f * grain + 0.1f * wear));
    h = 0.2f + 0.8f * ly / kBoard + 0.05f * grain;
  });
}

// House and shed floors: varnished planks along the picture's rows, their ends staggered, the
// seams sunk and the grain faintly raised, so the lamps' sheen breaks at every seam.
Surface WoodFloor() {
  return Draw(1.5f, true, [](float x, float y, Rgb& c, float& h) {
    constexpr float kRow = kN / 8, kPlank = kN / 2;
    const int row = static_cast<int>(y / kRow);
    const float ly = y - row * kRow;
    const float along = x + std::floor(Hash(row, 0, 31) * 8) * kN / 8;
    const int plank = static_cast<int>(std::floor(along / kPlank)) % 2;
    const float lx = along - std::floor(along / kPlank) * kPlank;
    const uint32_t seed = 33 + static_cast<uint32_t>(row * 2 + plank);
    const float streak = Fbm(x * 4 / kN, y * 96 / kN, 4, 4, seed);
    const float rings = 0.5f + 0.5f * std::sin((ly * 0.55f + streak * 14) * 1.3f);
    const float gap = std::min(Smoothstep(0.3f, 1.4f, std::min(ly, kRow - ly)), Smoothstep(0.3f, 1.4f, std::min(lx, kPlank - lx)));
    const Rgb honey = Mix(Rgb{0.58f, 0.40f, 0.25f}, Rgb{0.70f, 0.50f, 0.32f}, Hash(row, plank, 34));
    const Rgb wood = Scale(honey, 0.78f + 0.16f * rings + 0.12f * streak);
    c = Mix(Rgb{0.12f, 0.08f, 0.05f}, wood, gap);
    // The seams' edges rounded over a few pixels: a sharp edge catches the lamps as a glittering line.
    const float rounded = std::min(Smoothstep(0.0f, 3.5f, std::min(ly, kRow - ly)), Smoothstep(0.0f, 3.5f, std::min(lx, kPlank - lx)));
    h = rounded * (0.85f + 0.1f * rings + 0.05f * streak);
  });
}

// Kitchen and bathroom floors: a 4 x 4 grid of glazed tiles bevelled into sunken grout; the glaze
// itself is flat but for a faint waviness, so a lamp's highlight runs across it unbroken.
Surface Tiles() {
  return Draw(2.0f, true, [](float x, float y, Rgb& c, float& h) {
    constexpr float kTile = kN / 4;
    const int tx = static_cast<int>(x / kTile), ty = static_cast<int>(y / kTile);
    const float lx = x - tx * kTile, ly = y - ty * kTile;
    const float edge = std::min({lx, kTile - lx, ly, kTile - ly});
    const float face = Smoothstep(1.2f, 4.5f, edge);
    const float mottle = Noise(x, y, 16, 4, 41);
    const Rgb glaze = Scale(Rgb{0.93f, 0.93f, 0.92f}, 0.9f + 0.08f * Hash(tx, ty, 42) + 0.06f * mottle);
    const Rgb grout = Scale(Rgb{0.52f, 0.51f, 0.49f}, 0.9f + 0.2f * Noise(x, y, 128, 2, 43));
    c = Mix(grout, Scale(glaze, 0.85f + 0.15f * Smoothstep(1.2f, 4.5f, std::min(lx, ly))), face);
    h = face * (0.9f + 0.04f * mottle);
  });
}

// The lawn: blades at several sizes, darker tufts and dry patches; the blades stand out of the
// soil, the tufts a little higher.
Surface Grass() {
  return Draw(2.0f, true, [](float x, float y, Rgb& c, float& h) {
    const float patches = Noise(x, y, 4, 3, 51);
    const float tufts = Noise(x, y, 16, 3, 52);
    const float blades = Fbm(x * 96 / kN, y * 32 / kN, 32, 2, 53);
    const float fine = Noise(x, y, 128, 1, 54);
    const Rgb dark{0.16f, 0.30f, 0.10f}, light{0.36f, 0.56f, 0.18f}, dry{0.50f, 0.50f, 0.24f};
    Rgb g = Mix(dark, light, Smoothstep(0.25f, 0.85f, blades * 0.6f + fine * 0.4f));
    // Patches and tufts stay faint: a lawn repeats the picture every couple of metres, and strong
    // blotches would line up into a grid.
    g = Mix(g, dry, Smoothstep(0.6f, 0.85f, patches) * 0.22f);
    c = Scale(g, 0.85f + 0.25f * tufts);
    h = 0.6f * blades + 0.25f * fine + 0.15f * tufts;
  });
}

// The driveway and paths: rounded stones of grey and brown in dark grit, each a dome out of the
// grit, shaded as one lit from above.
Surface Gravel() {
  return Draw(3.0f, true, [](float x, float y, Rgb& c, float& h) {
    const Cells cells = Cellular(x * 24 / kN, y * 24 / kN, 24, 61);
    const float border = cells.second - cells.nearest;
    const float stone = Smoothstep(0.04f, 0.2f, border);
    const float dome = std::sqrt(std::max(0.0f, 1 - cells.nearest * 1.3f));
    const float tone = Hash(cells.cellX, cells.cellY, 62);
    const Rgb rock = Mix(Rgb{0.52f, 0.51f, 0.50f}, Rgb{0.70f, 0.64f, 0.56f}, tone);
    const Rgb lit = Scale(rock, (0.8f + 0.3f * Hash(cells.cellX, cells.cellY, 63)) * (0.85f + 0.25f * Noise(x, y, 128, 2, 64)));
    c = Mix(Rgb{0.17f, 0.16f, 0.15f}, Scale(lit, 0.7f + 0.4f * dome), stone);
    h = stone * (0.4f + 0.6f * dome);
  });
}

// The plot's fence: weathered vertical boards with dark gaps between them.
Surface FenceBoards() {
  return Draw(3.0f, true, [](float x, float y, Rgb& c, float& h) {
    constexpr float kBoard = kN / 8;
    const int board = static_cast<int>(x / kBoard);
    const float lx = x - board * kBoard;
    const float grain = Fbm(x * 64 / kN, y * 4 / kN, 4, 4, 71 + static_cast<uint32_t>(board));
    const float weather = Noise(x, y, 8, 4, 72);
    const float gap = Smoothstep(0.5f, 2.0f, std::min(lx, kBoard - lx));
    const Rgb timber = Mix(Rgb{0.55f, 0.42f, 0.30f}, Rgb{0.66f, 0.55f, 0.42f}, Hash(board, 0, 73));
    const Rgb wood = Scale(Mix(timber, Rgb{0.52f, 0.50f, 0.47f}, weather * 0.5f), 0.8f + 0.28f * grain);
    c = Mix(Rgb{0.07f, 0.05f, 0.04f}, wood, gap);
    h = gap * (0.8f + 0.2f * grain);
  });
}

// The car's paint: near white (the material gives the colour), a faint metallic flake and the
// gentle ripple of sprayed lacquer.
Surface CarPaint() {
  return Draw(0.8f, true, [](float x, float y, Rgb& c, float& h) {
    const float flake = Hash(static_cast<int>(x), static_cast<int>(y), 81);
    c = Scale(Rgb{1.0f, 1.0f, 1.0f}, 0.93f + 0.06f * flake);
    h = Noise(x, y, 16, 3, 82);
  });
}

// The rooms' walls: painted plaster, near white (the material gives the colour), clouded where
// the trowel went over it twice, with a fine grit and the soft ridges of the trowel's strokes.
Surface Plaster() {
  return Draw(1.5f, true, [](float x, float y, Rgb& c, float& h) {
    const float cloud = Noise(x, y, 4, 4, 91);
    const float strokes = Fbm(x * 6 / kN, y * 12 / kN, 6, 3, 92);
    const float grit = Noise(x, y, 128, 2, 93);
    c = Scale(Rgb{0.95f, 0.94f, 0.91f}, 0.9f + 0.07f * cloud + 0.04f * grit);
    h = 0.55f * Smoothstep(0.35f, 0.75f, strokes) + 0.3f * grit + 0.15f * cloud;
  });
}

// Furniture: planed, varnished timber in a light tone (the material darkens it for the darker
// pieces), its grain along the picture's rows, three boards glued edge to edge.
Surface FurnitureWood() {
  return Draw(1.5f, true, [](float x, float y, Rgb& c, float& h) {
    constexpr float kBoard = kN / 3;
    const int board = static_cast<int>(y / kBoard);
    const float ly = y - board * kBoard;
    const uint32_t seed = 101 + static_cast<uint32_t>(board);
    const float streak = Fbm(x * 3 / kN, y * 48 / kN, 3, 4, seed);
    const float rings = 0.5f + 0.5f * std::sin((ly * 0.35f + streak * 18) * 1.1f);
    const float joint = Smoothstep(0.2f, 1.0f, std::min(ly, kBoard - ly));
    const Rgb timber = Mix(Rgb{0.86f, 0.72f, 0.55f}, Rgb{0.96f, 0.82f, 0.64f}, Hash(board, 0, 104));
    c = Scale(timber, (0.8f + 0.14f * rings + 0.1f * streak) * (0.75f + 0.25f * joint));
    h = joint * (0.9f + 0.1f * rings);
  });
}

// A window seen from the yard at night: the room's lamp light behind drawn-back curtains, the frame
// and its cross bars dark. One picture covers a whole pane; no relief.
Surface Window() {
  return Draw(0, false, [](float x, float y, Rgb& c, float&) {
    const float u = (x + 0.5f) / kN, v = (y + 0.5f) / kN;
    const float glow = 1 - 0.45f * std::min(1.0f, std::hypot(u - 0.5f, (v - 0.32f) * 1.3f) * 1.6f);
    Rgb room = Scale(Rgb{1.0f, 0.93f, 0.78f}, glow);
    // Each curtain hangs from the rod, gathered at a tie-back two thirds down.
    const float tie = 0.64f, side = std::min(u, 1 - u);
    const float reach = v < tie ? 0.34f - 0.14f * Smoothstep(0.05f, tie, v) : 0.20f + 0.10f * Smoothstep(tie, 1.0f, v);
    const float curtain = 1 - Smoothstep(reach - 0.012f, reach + 0.012f, side);
    const float folds = 0.55f + 0.45f * std::sin(side * 90.0f + std::sin(v * 7.0f) * 1.5f);
    const Rgb fabric = Scale(Rgb{0.62f, 0.36f, 0.22f}, 0.22f + 0.2f * folds);
    c = Mix(room, fabric, curtain);
    // The rod and its valance across the top.
    c = Mix(c, Rgb{0.30f, 0.18f, 0.12f}, 1 - Smoothstep(0.07f, 0.085f, v));
    const float frame = std::min({u, 1 - u, v, 1 - v});
    const float bars = std::min(std::abs(u - 0.5f), std::abs(v - 0.42f));
    const float wood = std::max(1 - Smoothstep(0.035f, 0.045f, frame), 1 - Smoothstep(0.012f, 0.02f, bars));
    c = Mix(c, Rgb{0.10f, 0.09f, 0.08f}, wood);
  });
}

}  // namespace

const std::array<SurfaceRecipe, 11> kSurfaces = {{
    {"brick", Brick},
    {"siding", Siding},
    {"wood_floor", WoodFloor},
    {"tiles", Tiles},
    {"grass", Grass},
    {"gravel", Gravel},
    {"fence_boards", FenceBoards},
    {"car_paint", CarPaint},
    {"plaster", Plaster},
    {"furniture_wood", FurnitureWood},
    {"window", Window},
}};

}  // namespace texgen
