/*
 * Hashes integer lattice points into repeatable numbers and builds blended and cellular noise on
 * them. ValueNoise and Cellular wrap lattice indices into the period before hashing, since Hash
 * itself does not; that makes the noise tile. No state is kept between calls.
 */
#include "tools/texgen/noise.h"

#include <cmath>
#include <limits>

namespace texgen {
namespace {

// The remainder takes the sign of v, so adding period lifts negatives: Wrap(-1, 8) gives 7.
int Wrap(int v, int period) { return ((v % period) + period) % period; }
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, keeping the result below 1; all 32 could round up to it.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float ValueNoise(float x, float y, int period, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  auto at = [&](int dx, int dy) { return Hash(Wrap(x0 + dx, period), Wrap(y0 + dy, period), seed); };
  const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
  const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
  return top + (bottom - top) * ty;
}

float Fbm(float x, float y, int period, int octaves, uint32_t seed, float gain) {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise(x, y, period, seed + static_cast<uint32_t>(o) * 7919u) * weight;
    total += weight;
    weight *= gain;
    x *= 2;
    y *= 2;
    // Doubles along with x and y, so each octave still repeats over the same width.
    period *= 2;
  }
  return sum / total;
}

Cells Cellular(float x, float y, int period, uint32_t seed) {
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  Cells c{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0, 0};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int gx = Wrap(cx + dx, period), gy = Wrap(cy + dy, period);
      // The position stays unwrapped to keep distances right across the seam: with period 24, cell
      // 24 hashes as cell 0 but lies at 24.
      const float px = static_cast<float>(cx + dx) + Hash(gx, gy, seed);
      const float py = static_cast<float>(cy + dy) + Hash(gx, gy, seed + 1);
      const float d = std::hypot(px - x, py - y);
      if (d < c.nearest) {
        c.second = c.nearest;
        c.nearest = d;
        c.cellX = gx;
        c.cellY = gy;
      } else if (d < c.second) {
        c.second = d;
      }
    }
  return c;
}

}  // namespace texgen
