// Interface sounds and the cues that tell the player about the keeper: stereo, heard as they are.
#include "tools/soundgen/clips.h"

#include <cmath>

namespace soundgen {
namespace {

// Each clip here is a one-shot, so Track::Add drops frames past the end: a longer release or a
// later start may need a longer track.
constexpr bool kStereo = true;

// A short pluck lasting 7 ms plus `release`; the 2 ms attack keeps its start from clicking.
Track::Tone Blip(double hz, double start, double release, double level, double pan = 0) {
  return Track::Tone{.hz = hz, .start = start, .attack = 0.002, .hold = 0.005, .release = release, .level = level,
                     .partials = {1, 0.2}, .pan = pan};
}

}  // namespace

Sound ButtonClick() {
  Track track(0.08, false, kStereo);
  track.AddBurst(0, 0.006, 800, 5000, 0.8, 11);
  track.AddTone(Blip(1800, 0, 0.03, 0.3));
  // The levels above only weigh the layers against each other: Finish scales the loudest sample to
  // 0.6, whatever their sum.
  return track.Finish(0.6);
}

Sound PlayClick() {
  Track track(0.3, false, kStereo);
  track.AddTone(Blip(660, 0, 0.12, 0.4, -0.2));
  // A fifth above the first note (990 / 660 = 1.5). It enters while that one still rings, until
  // 0.127 s, and ends at 0.257 s, inside the 0.3 s track.
  track.AddTone(Blip(990, 0.07, 0.18, 0.4, 0.2));
  track.AddBurst(0, 0.004, 1000, 6000, 0.4, 12);
  return track.Finish(0.6);
}

Sound TypewriterTick() {
  Track track(0.05, false, kStereo);
  track.AddBurst(0, 0.004, 2000, 9000, 0.9, 13);
  track.AddTone(Blip(3000, 0, 0.012, 0.25));
  return track.Finish(0.45);
}

Sound Grab() {
  Track track(0.25, false, kStereo);
  track.AddTone(Track::Tone{.hz = 250, .attack = 0.01, .hold = 0.05, .release = 0.14, .level = 0.5,
                            .partials = {1, 0.3, 0.1}, .glideTo = 620});
  track.AddBurst(0, 0.03, 300, 3000, 0.3, 14);
  return track.Finish(0.6);
}

Sound CatchSting() {
  Track track(1.8, false, kStereo);
  double pan = -0.6;
  for (int note : {50, 51, 56, 62}) {  // a cluster with a tritone: alarm, not melody
    track.AddTone(Track::Tone{.hz = NoteHz(note), .attack = 0.01, .hold = 0.3, .release = 1.3, .level = 0.2,
                              .partials = {1, 0.5, 0.33, 0.25, 0.2}, .detune = 0.006, .tremoloHz = 7, .pan = pan});
    // Spreads the four notes evenly, at -0.6, -0.2, 0.2 and 0.6.
    pan += 0.4;
  }
  track.AddTone(Track::Tone{.hz = 70, .attack = 0.005, .hold = 0.05, .release = 1.1, .level = 0.6,
                            .partials = {1}, .glideTo = 30});
  track.AddBurst(0, 0.05, 200, 4000, 0.5, 15);
  return track.Finish(0.7);  // room for the steps and the chase still sounding under it
}

Sound CameraShutter() {
  Track track(0.25, false, kStereo);
  track.AddBurst(0, 0.006, 1500, 7000, 1.0, 16);
  // Fills the gap between the two clicks: 0.015 + 0.065 s ends it at 0.08 s, where the second
  // click starts, so move them together.
  track.AddTone(Track::Tone{.hz = 900, .start = 0.015, .attack = 0.005, .hold = 0.04, .release = 0.02,
                            .level = 0.06, .partials = {1, 0.5, 0.3}});
  track.AddBurst(0.08, 0.008, 1000, 6000, 0.8, 17);
  return track.Finish(0.7);
}

Sound Heartbeat() {
  Track track(0.6, false, kStereo);
  const Track::Tone lub{.hz = 58, .attack = 0.006, .hold = 0.03, .release = 0.16, .level = 0.9,
                        .partials = {1, 0.25}, .glideTo = 38};
  track.AddTone(lub);
  // The copy keeps the lub's glide target, so the dub falls from 66 to 38 Hz. The lub is over at
  // 0.196 s, which leaves a short gap before 0.24 s.
  Track::Tone dub = lub;
  dub.hz = 66;
  dub.start = 0.24;
  dub.level = 0.6;
  track.AddTone(dub);
  track.AddBurst(0, 0.02, 40, 300, 0.5, 18);  // the chest's thud under the tone
  track.AddBurst(0.24, 0.015, 40, 300, 0.3, 19);
  return track.Finish(0.8);
}

Sound HeardSting() {
  Track track(1.6, false, kStereo);
  track.AddTone(Track::Tone{.hz = 55, .attack = 0.003, .hold = 0.04, .release = 0.8, .level = 0.7,
                            .partials = {1, 0.4}, .glideTo = 35});
  track.AddBurst(0, 0.04, 150, 5000, 0.6, 20);
  double pan = -0.7;
  for (int note : {62, 63, 68, 69}) {  // two minor seconds a tritone apart, spread wide
    track.AddTone(Track::Tone{.hz = NoteHz(note), .attack = 0.004, .hold = 0.15, .release = 1.1, .level = 0.14,
                              .partials = {1, 0.6, 0.45, 0.3, 0.2, 0.1}, .detune = 0.008, .tremoloHz = 11,
                              .pan = pan});
    pan += 0.45;
  }
  for (double side : {-0.8, 0.8}) {  // the screech, rising on both sides a little apart
    // The left voice rises from 796 to 1452 Hz and the right from 844 to 1548 Hz, so the gap
    // between them widens from 48 to 96 Hz and the two never merge into one tone.
    track.AddTone(Track::Tone{.hz = 820 + 30 * side, .start = 0.02, .attack = 0.05, .hold = 0.3, .release = 0.7,
                              .level = 0.07, .partials = {1, 0.3, 0.15}, .tremoloHz = 17,
                              .glideTo = 1500 + 60 * side, .pan = side});
  }
  return track.Finish(0.85);
}

Sound LostSting() {
  Track track(2.4, false, kStereo);
  const Track::Tone fall{.hz = NoteHz(69), .attack = 0.25, .hold = 0.3, .release = 1.3, .level = 0.22,
                         .partials = {1, 0.35, 0.12}, .detune = 0.004, .glideTo = NoteHz(62), .pan = -0.3};
  track.AddTone(fall);
  // Both voices fall seven semitones over the same 1.85 s, this one a fourth lower and 0.18 s
  // behind. It ends at 2.03 s, inside the track.
  Track::Tone under = fall;
  under.hz = NoteHz(64);
  under.glideTo = NoteHz(57);
  under.start = 0.18;
  under.pan = 0.3;
  track.AddTone(under);
  // The exhale: soft breath-like noise that swells and dies away.
  Noise noise(21);
  // The filters carry their state from sample to sample, so one pair has to serve the whole
  // breath.
  LowPass air(1400);
  HighPass body(250);
  for (int i = 0; i < static_cast<int>(1.6 * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Half a sine over 1.6 s: nothing at either end and full at 0.8 s. Squaring it softens both
    // ends, and the pan drifts right to 0.4 and back meanwhile. The 1.6 here must match the loop's
    // length, or the breath would be cut off.
    const double swell = std::sin(kPi * t / 1.6);
    track.Add(i, body.Step(air.Step(noise.Next())) * 0.25 * swell * swell, std::sin(t * 2.0) * 0.4);
  }
  return track.Finish(0.6);
}

}  // namespace soundgen
