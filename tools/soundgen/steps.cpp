// Footsteps, mono so that the keeper's can be placed in the world. Each take differs a little in
// timing, weight and grain, so a walk does not tick like a clock.
#include "tools/soundgen/clips.h"

#include <cstdint>

namespace soundgen {
namespace {

uint32_t Seed(int surface, int take) { return static_cast<uint32_t>(1000 + 97 * surface + 13 * take); }

// The heel's weight: a short low thump every surface shares.
void AddHeel(Track& track, Dice& dice, double hz, double level) {
  track.AddTone(Track::Tone{.hz = hz * dice.Between(0.9, 1.1), .attack = 0.003, .hold = 0.01, .release = 0.07,
                            .level = level * dice.Between(0.85, 1.0), .partials = {1, 0.3}, .glideTo = hz * 0.6});
}

// Many tiny bursts spread over `spread` seconds: crunch, rustle.
void AddGrains(Track& track, Dice& dice, int count, double start, double spread, double lowHz, double highHz,
               double level, uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    const double at = start + spread * dice.Roll() * dice.Roll();  // most grains early, a few late
    track.AddBurst(at, dice.Between(0.0015, 0.005), lowHz, highHz, level * dice.Between(0.3, 1.0),
                   seed + static_cast<uint32_t>(i));
  }
}

}  // namespace

Sound GrassStep(int take) {
  Dice dice(Seed(1, take));
  Track track(0.35, false);
  AddHeel(track, dice, 70, 0.25);
  track.AddBurst(0.005, dice.Between(0.035, 0.05), 250, 2200, 0.8, Seed(1, take));
  track.AddBurst(dice.Between(0.06, 0.09), dice.Between(0.03, 0.045), 400, 3000, 0.45, Seed(1, take) + 1);
  AddGrains(track, dice, 12, 0.01, 0.15, 1500, 6000, 0.12, Seed(1, take) + 50);
  return track.Finish(0.75);
}

Sound GravelStep(int take) {
  Dice dice(Seed(2, take));
  Track track(0.35, false);
  AddHeel(track, dice, 80, 0.35);
  track.AddBurst(0.003, 0.03, 200, 1800, 0.4, Seed(2, take));
  AddGrains(track, dice, 45, 0.0, 0.16, 1200, 8000, 0.45, Seed(2, take) + 50);
  return track.Finish(0.8);
}

Sound WoodStep(int take) {
  Dice dice(Seed(3, take));
  Track track(0.4, false);
  AddHeel(track, dice, 110, 0.6);
  const double body = dice.Between(190, 240);  // the board's hollow knock
  track.AddTone(Track::Tone{.hz = body, .attack = 0.002, .hold = 0.005, .release = 0.12, .level = 0.35,
                            .partials = {1, 0.5, 0.2, 0.15}});
  track.AddBurst(0, 0.008, 300, 3500, 0.5, Seed(3, take));
  const double toe = dice.Between(0.07, 0.1);
  track.AddTone(Track::Tone{.hz = body * 1.1, .start = toe, .attack = 0.002, .hold = 0.004, .release = 0.08,
                            .level = 0.15, .partials = {1, 0.4}});
  track.AddBurst(toe, 0.006, 400, 4000, 0.25, Seed(3, take) + 1);
  if (take % 2 == 1) {  // now and then a board gives a small creak
    track.AddTone(Track::Tone{.hz = dice.Between(520, 640), .start = 0.05, .attack = 0.04, .hold = 0.05,
                              .release = 0.1, .level = 0.03, .partials = {1, 0.7, 0.5, 0.3}, .tremoloHz = 45});
  }
  return track.Finish(0.8);
}

Sound TileStep(int take) {
  Dice dice(Seed(4, take));
  Track track(0.3, false);
  AddHeel(track, dice, 140, 0.3);
  track.AddBurst(0, 0.003, 2000, 10000, 1.0, Seed(4, take));
  track.AddTone(Track::Tone{.hz = dice.Between(1400, 1800), .attack = 0.001, .hold = 0.002, .release = 0.03,
                            .level = 0.15, .partials = {1, 0, 0.3}});
  const double toe = dice.Between(0.06, 0.085);
  track.AddBurst(toe, 0.0025, 2500, 10000, 0.55, Seed(4, take) + 1);
  return track.Finish(0.8);
}

}  // namespace soundgen
