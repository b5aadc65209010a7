#include "tools/soundgen/clips.h"
#include "tools/soundgen/synth.h"

#include <cmath>

namespace soundgen {
namespace {

// A decaying burst of noise limited to the band lowHz..highHz; decay in seconds.
void AddBurst(Track& track, double start, double decay, double lowHz, double highHz, double level, uint32_t seed) {
  Noise noise(seed);
  LowPass upper(highHz), lower(lowHz);
  const int first = static_cast<int>(start * kRate);
  const int count = static_cast<int>(6 * decay * kRate);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double band = upper.Step(noise.Next());
    const double v = band - lower.Step(band);
    track.Add(first + i, v * level * std::exp(-t / decay));
  }
}

Track::Tone Blip(double hz, double start, double release, double level) {
  return Track::Tone{.hz = hz, .start = start, .attack = 0.002, .hold = 0.005, .release = release, .level = level,
                     .partials = {1, 0.2}};
}

}  // namespace

Samples ButtonClick() {
  Track track(0.08, false);
  AddBurst(track, 0, 0.006, 800, 5000, 0.8, 11);
  track.AddTone(Blip(1800, 0, 0.03, 0.3));
  return track.Finish(0.6);
}

Samples PlayClick() {
  Track track(0.3, false);
  track.AddTone(Blip(660, 0, 0.12, 0.4));
  track.AddTone(Blip(990, 0.07, 0.18, 0.4));
  AddBurst(track, 0, 0.004, 1000, 6000, 0.4, 12);
  return track.Finish(0.6);
}

Samples TypewriterTick() {
  Track track(0.05, false);
  AddBurst(track, 0, 0.004, 2000, 9000, 0.9, 13);
  track.AddTone(Blip(3000, 0, 0.012, 0.25));
  return track.Finish(0.45);
}

Samples Grab() {
  Track track(0.25, false);
  track.AddTone(Track::Tone{.hz = 250, .attack = 0.01, .hold = 0.05, .release = 0.14, .level = 0.5,
                            .partials = {1, 0.3, 0.1}, .glideTo = 620});
  AddBurst(track, 0, 0.03, 300, 3000, 0.3, 14);
  return track.Finish(0.6);
}

Samples CatchSting() {
  Track track(1.8, false);
  for (int note : {50, 51, 56, 62}) {  // a cluster with a tritone: alarm, not melody
    track.AddTone(Track::Tone{.hz = NoteHz(note), .attack = 0.01, .hold = 0.3, .release = 1.3, .level = 0.2,
                              .partials = {1, 0.5, 0.33, 0.25, 0.2}, .detune = 0.006, .tremoloHz = 7});
  }
  track.AddTone(Track::Tone{.hz = 70, .attack = 0.005, .hold = 0.05, .release = 1.1, .level = 0.6,
                            .partials = {1}, .glideTo = 30});
  AddBurst(track, 0, 0.05, 200, 4000, 0.5, 15);
  return track.Finish(0.85);
}

Samples CameraShutter() {
  Track track(0.25, false);
  AddBurst(track, 0, 0.006, 1500, 7000, 1.0, 16);
  track.AddTone(Track::Tone{.hz = 900, .start = 0.015, .attack = 0.005, .hold = 0.04, .release = 0.02,
                            .level = 0.06, .partials = {1, 0.5, 0.3}});
  AddBurst(track, 0.08, 0.008, 1000, 6000, 0.8, 17);
  return track.Finish(0.7);
}

}  // namespace soundgen
