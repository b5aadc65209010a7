// Sounds of things in the world: doors, the car, the rope, the flame, a far dog. Mono, to be placed
// where they happen.
#include "tools/soundgen/clips.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

// Stick-slip friction: a train of small knocks of a resonant body whose rate glides from rateFrom to
// rateTo pulses a second, swelling in the middle. Doors' hinges, a rope under strain.
void AddCreak(Track& track, double start, double length, double rateFrom, double rateTo, double bodyHz,
              double level, uint32_t seed) {
  Dice dice(seed);
  for (double t = 0; t < length;) {
    const double x = t / length;
    const double swell = std::sin(kPi * std::min(1.0, x * 1.2));
    track.AddTone(Track::Tone{.hz = bodyHz * dice.Between(0.97, 1.03), .start = start + t, .attack = 0.0005,
                              .hold = 0.001, .release = 0.018, .level = level * swell * dice.Between(0.5, 1.0),
                              .partials = {1, 0.6, 0.45, 0.3, 0.2}});
    t += 1.0 / (rateFrom + (rateTo - rateFrom) * x) * dice.Between(0.8, 1.2);
  }
}

// Noise through a low-pass whose cutoff follows cutoff(t) and whose level follows level(t); t in s.
template <class Cutoff, class Level>
void AddSweep(Track& track, double start, double length, Cutoff cutoff, Level level, uint32_t seed) {
  Noise noise(seed);
  double y1 = 0, y2 = 0;  // two poles, for a darker roll-off than one
  const int first = static_cast<int>(start * kRate);
  for (int i = 0; i < static_cast<int>(length * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoff(t) / kRate);
    y1 += a * (noise.Next() - y1);
    y2 += a * (y1 - y2);
    track.Add(first + i, y2 * level(t));
  }
}

void AddCrackles(Track& track, double start, double length, int count, double level, uint32_t seed) {
  Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    track.AddBurst(start + length * dice.Roll(), dice.Between(0.0008, 0.003), 1500, 9000,
                   level * dice.Between(0.2, 1.0), seed + static_cast<uint32_t>(i));
  }
}

void AddLatch(Track& track, double at, double level, uint32_t seed) {
  track.AddBurst(at, 0.003, 2000, 8000, level, seed);
  track.AddTone(Track::Tone{.hz = 2400, .start = at, .attack = 0.0005, .hold = 0.001, .release = 0.02,
                            .level = level * 0.2, .partials = {1, 0, 0.4}});
}

}  // namespace

Sound DoorOpen(int take) {
  Track track(1.4, false);
  AddLatch(track, 0, 0.6, 40 + static_cast<uint32_t>(take));
  if (take == 0) AddCreak(track, 0.08, 1.05, 22, 70, 760, 0.35, 41);
  else AddCreak(track, 0.06, 1.15, 65, 18, 640, 0.35, 42);
  track.AddTone(Track::Tone{.hz = 110, .start = 1.2, .attack = 0.003, .hold = 0.01, .release = 0.1, .level = 0.15,
                            .partials = {1, 0.4}});
  return track.Finish(0.75);
}

Sound DoorShut() {
  Track track(0.7, false);
  AddSweep(track, 0, 0.14, [](double) { return 700.0; }, [](double t) { return 0.6 * std::sin(kPi * t / 0.14); }, 43);
  track.AddTone(Track::Tone{.hz = 75, .start = 0.12, .attack = 0.002, .hold = 0.02, .release = 0.22, .level = 0.9,
                            .partials = {1, 0.5, 0.2}, .glideTo = 45});
  track.AddBurst(0.12, 0.03, 100, 1500, 0.7, 44);
  AddLatch(track, 0.135, 0.5, 45);
  return track.Finish(0.85);
}

Sound CarDoor() {
  Track track(0.7, false);
  AddLatch(track, 0, 0.5, 46);
  for (double ratio : {1.0, 2.76, 5.4}) {  // a steel panel rings at inharmonic ratios
    track.AddTone(Track::Tone{.hz = 95 * ratio, .start = 0.02, .attack = 0.002, .hold = 0.01,
                              .release = 0.25 / ratio, .level = 0.5 / ratio, .partials = {1, 0.3}});
  }
  track.AddBurst(0.02, 0.02, 150, 2500, 0.6, 47);
  return track.Finish(0.8);
}

Sound CarDriveAway() {
  constexpr double kLength = 6.0;
  Track track(kLength, false);
  Noise noise(48);
  LowPass rumble(300);
  double phase = 0;
  for (int i = 0; i < static_cast<int>(kLength * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double firing, level, distance;  // firing pulses a second, loudness, how far off (0 near)
    if (t < 0.9) {  // the starter turning the engine over
      firing = 11;
      level = 0.35;
      distance = 0;
    } else if (t < 2.0) {  // it catches and revs
      const double x = (t - 0.9) / 1.1;
      firing = 18 + 40 * x * x;
      level = 0.8;
      distance = 0;
    } else {  // into gear, off up the street
      const double x = (t - 2.0) / (kLength - 2.0);
      firing = 40 + 25 * x;
      level = 0.8 * (1 - x) * (1 - x);
      distance = 2.5 * x;
    }
    phase += 2 * kPi * firing / kRate;
    double v = 0;
    for (int k = 1; k <= 8; ++k) v += std::sin(k * phase) * std::exp(-k * (0.25 + distance)) / k;
    const double chug = 0.6 + 0.4 * std::sin(phase);
    v = v * chug + rumble.Step(noise.Next()) * 0.6;
    if (t < 0.9) v *= 0.5 + 0.5 * std::sin(2 * kPi * 250 * t) * std::sin(phase);  // the starter's whine
    const double fadeIn = std::min(1.0, t / 0.02);
    track.Add(i, v * level * fadeIn);
  }
  return track.Finish(0.8);
}

Sound RopeSnap() {
  Track track(1.1, false);
  AddCreak(track, 0, 0.45, 20, 90, 380, 0.25, 49);
  track.AddBurst(0.45, 0.004, 400, 12000, 1.6, 50);  // the snap
  track.AddTone(Track::Tone{.hz = 90, .start = 0.45, .attack = 0.002, .hold = 0.01, .release = 0.12, .level = 0.4,
                            .partials = {1, 0.3}, .glideTo = 50});
  AddSweep(track, 0.47, 0.3, [](double t) { return 600 + 5000 * std::sin(kPi * t / 0.3); },
           [](double t) { return 0.5 * std::sin(kPi * t / 0.3); }, 51);  // the loose end whipping away
  track.AddTone(Track::Tone{.hz = 70, .start = 0.85, .attack = 0.003, .hold = 0.02, .release = 0.15, .level = 0.3,
                            .partials = {1, 0.5, 0.25}});  // the gate knocks free
  return track.Finish(0.85);
}

Sound FlameLoop() {
  constexpr double kLength = 4.0;
  Track track(kLength, /*loops=*/true);
  // The roar breathes twice and three times round the loop, so the seam never shows.
  AddSweep(track, 0, kLength, [](double t) { return 380 + 160 * std::sin(2 * kPi * t / 2.0); },
           [](double t) { return 0.7 + 0.2 * std::sin(2 * kPi * t / (kLength / 3)); }, 52);
  AddCrackles(track, 0, kLength, 70, 0.35, 53);
  return track.Finish(0.6);
}

Sound FlameWhoosh() {
  Track track(0.7, false);
  AddSweep(track, 0, 0.7, [](double t) { return 300 + 2800 * std::sin(kPi * std::min(1.0, t / 0.45)); },
           [](double t) { return std::sin(kPi * t / 0.7); }, 54);
  return track.Finish(0.75);
}

Sound FlameBurst() {
  Track track(1.8, false);
  track.AddTone(Track::Tone{.hz = 60, .attack = 0.004, .hold = 0.05, .release = 0.5, .level = 0.8,
                            .partials = {1, 0.4}, .glideTo = 32});
  AddSweep(track, 0, 1.8, [](double t) { return 500 + 1800 * std::exp(-t * 2.5); },
           [](double t) { return std::min(1.0, t / 0.05) * std::exp(-t * 1.6); }, 55);
  AddCrackles(track, 0.1, 1.5, 60, 0.4, 56);
  return track.Finish(0.85);
}

Sound DogBark() {
  Track track(1.6, false);
  const double barks[] = {0.0, 0.32, 0.95};
  for (size_t i = 0; i < 3; ++i) {
    for (int echo = 0; echo < 3; ++echo) {  // a far bark comes back off the houses
      const double at = barks[i] + 0.11 * echo;
      const double level = (i == 2 ? 0.7 : 1.0) * std::pow(0.35, echo);
      track.AddTone(Track::Tone{.hz = 420 - 25.0 * static_cast<double>(i), .start = at, .attack = 0.01,
                                .hold = 0.04, .release = 0.09, .level = 0.3 * level,
                                .partials = {1, 0.55, 0.3, 0.12}, .glideTo = 300});
      track.AddBurst(at, 0.03, 300, 1600, 0.25 * level, 57 + static_cast<uint32_t>(3 * i) + static_cast<uint32_t>(echo));
    }
  }
  return track.Finish(0.6);
}

}  // namespace soundgen
