// Tileable noise for the generated surfaces: every function repeats after `period` lattice cells in
// both directions, so a picture made from it wraps without a seam. Coordinates are in cells.
#pragma once

#include <cstdint>

namespace texgen {

// A repeatable number in [0, 1) for a lattice point and a seed.
float Hash(int x, int y, uint32_t seed);

// Smoothly interpolated lattice noise in [0, 1).
float ValueNoise(float x, float y, int period, uint32_t seed);

// Octaves of ValueNoise, each of twice the frequency and `gain` times the weight; in [0, 1).
float Fbm(float x, float y, int period, int octaves, uint32_t seed, float gain = 0.5f);

// Cellular noise: the distances to the nearest and second nearest feature point (one point per
// cell) and the nearest one's cell, wrapped into the period.
struct Cells {
  float nearest, second;
  int cellX, cellY;
};
Cells Cellular(float x, float y, int period, uint32_t seed);

}  // namespace texgen
