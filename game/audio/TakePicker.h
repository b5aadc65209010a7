// TakePicker: chooses which of a sound's recorded takes to play next, never the same one twice in a
// row, from a repeatable stream of its own (the game's random numbers stay untouched by sound).
#pragma once

#include <cstddef>
#include <cstdint>

class TakePicker {
 public:
  explicit TakePicker(uint32_t seed = 0x2545f491u) : state_(seed ? seed : 1) {}
  size_t Next(size_t takes);  // an index below takes (0 when there are none)
  float Between(float low, float high);

 private:
  uint32_t Roll();

  uint32_t state_;
  size_t last_ = SIZE_MAX;
};
