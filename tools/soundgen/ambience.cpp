// The night's beds: 16 s stereo loops, one for the yard and one for inside the house. Every slow
// change divides the loop's length, so the seam never shows.
#include "tools/soundgen/clips.h"

#include <cmath>

namespace soundgen {
namespace {

constexpr double kBed = 16.0;  // seconds of each loop

// Wind: two-pole low-passed noise, its own noise on each side for width, in gusts.
void AddWind(Track& track, double cutoffHz, double level, uint32_t seed) {
  Noise left(seed), right(seed + 1);
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
  double l1 = 0, l2 = 0, r1 = 0, r2 = 0;
  for (int i = 0; i < track.Frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double gust = 0.55 + 0.3 * std::sin(2 * kPi * t / kBed) + 0.15 * std::sin(2 * kPi * t / (kBed / 3) + 1.0);
    l1 += a * (left.Next() - l1);
    l2 += a * (l1 - l2);
    r1 += a * (right.Next() - r1);
    r2 += a * (r1 - r2);
    track.Add(i, l2 * level * gust, -1);
    track.Add(i, r2 * level * gust, 1);
  }
}

// A cricket: groups of `pulses` chirps at hz every `every` seconds, placed at pan.
void AddCricket(Track& track, double hz, double every, int pulses, double level, double pan, double offset) {
  for (double at = offset; at < kBed; at += every) {
    for (int p = 0; p < pulses; ++p) {
      track.AddTone(Track::Tone{.hz = hz, .start = at + 0.028 * p, .attack = 0.002, .hold = 0.007, .release = 0.008,
                                .level = level, .partials = {1, 0.08}, .pan = pan});
    }
  }
}

}  // namespace

Sound YardAmbience() {
  Track track(kBed, /*loops=*/true, /*stereo=*/true);
  AddWind(track, 420, 2.2, 60);
  AddCricket(track, 4600, 0.8, 3, 0.05, -0.65, 0.1);
  AddCricket(track, 5100, 1.0, 4, 0.04, 0.55, 0.45);
  AddCricket(track, 4200, 2.0, 2, 0.015, 0.1, 1.2);  // far off
  return track.Finish(0.35);
}

Sound HouseAmbience() {
  Track track(kBed, /*loops=*/true, /*stereo=*/true);
  AddWind(track, 160, 2.0, 61);  // the wind heard through the walls
  for (int i = 0; i < track.Frames(); ++i) {  // the fridge in the kitchen: whole cycles round the loop
    const double t = static_cast<double>(i) / kRate;
    track.Add(i, 0.012 * std::sin(2 * kPi * 50 * t) + 0.006 * std::sin(2 * kPi * 100 * t), -0.4);
  }
  for (int second = 0; second < static_cast<int>(kBed); ++second) {  // the hall clock
    track.AddBurst(second, 0.002, 1500, 6000, second % 2 ? 0.05 : 0.07, 62 + static_cast<uint32_t>(second), 0.5);
  }
  AddCricket(track, 4600, 0.8, 3, 0.008, -0.3, 0.1);  // crickets outside, faint through the glass
  return track.Finish(0.25);
}

}  // namespace soundgen
