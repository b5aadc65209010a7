// The music: stereo loops. The chase layer keeps the gameplay music's beat (one a second), so it can
// be laid over it from any beat.
#include "tools/soundgen/clips.h"

#include <array>
#include <cstddef>

namespace soundgen {
namespace {

// The harmony of one bar. Notes go low to high, since AddPad pans them in array order.
struct Chord {
  int bass;                  // MIDI note of the bass root
  std::array<int, 4> notes;  // pad voicing; 0 = unused
};

// The pad's voices spread from left to right, low to high.
void AddPad(Track& track, const Chord& chord, double start, double length, const Track::Tone& shape) {
  double pan = -0.6;
  for (int note : chord.notes) {
    // An unused voice takes no pan step, so a three-note chord sits at -0.6, -0.2 and 0.2.
    if (note == 0) continue;
    Track::Tone tone = shape;
    tone.hz = NoteHz(note);
    tone.start = start;
    // Attack and hold together fill `length`, so the release begins just as the next chord swells
    // in and the two crossfade. `length` must be no shorter than the attack. In the menu music,
    // 0.7 + 2.3 = 3 s, then 1.6 s of release over the next bar.
    tone.hold = length - tone.attack;
    tone.pan = pan;
    track.AddTone(tone);
    pan += 0.4;
  }
}

constexpr bool kStereo = true;

}  // namespace

Sound MainMenuMusic() {
  constexpr double kBeat = 0.75;  // 80 beats a minute
  constexpr double kBar = 4 * kBeat;
  const Chord chords[] = {
      {36, {55, 60, 64, 71}}, {45, {57, 60, 64, 67}}, {41, {57, 60, 65, 69}}, {43, {55, 59, 62, 67}},
      {40, {55, 59, 64, 67}}, {45, {57, 60, 64, 69}}, {38, {57, 60, 62, 65}}, {43, {55, 59, 62, 65}},
  };
  // Eight bars of 3 s make the 24 s loop. Tones that outlast it wrap round to its start, so the
  // last chord's release sounds under the first chord.
  Track track(kBar * 8, /*loops=*/true, kStereo);
  const Track::Tone pad{.attack = 0.7, .release = 1.6, .level = 0.06, .partials = {1, 0.3, 0.12, 0.05},
                        .detune = 0.003, .tremoloHz = 0.25};
  const Track::Tone bass{.attack = 0.03, .hold = 1.0, .release = 0.5, .level = 0.22, .partials = {1, 0.25, 0.05}};
  const Track::Tone bell{.attack = 0.004, .hold = 0.02, .release = 0.9, .level = 0.035, .partials = {1, 0, 0.15}};
  const int arpeggio[2][8] = {{0, 1, 2, 3, 2, 1, 2, 3}, {3, 2, 1, 2, 0, 2, 1, 2}};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& chord = chords[bar];
    const double at = bar * kBar;
    AddPad(track, chord, at, kBar, pad);
    for (int half = 0; half < 2; ++half) {
      Track::Tone b = bass;
      b.hz = NoteHz(chord.bass);
      // Two notes a bar, 1.5 s apart. Each lasts 1.53 s, so the bass has no gap.
      b.start = at + half * 2 * kBeat;
      track.AddTone(b);
    }
    for (int step = 0; step < 8; ++step) {
      // The arpeggio holds indices into the chord's notes, not pitches; odd bars use the second
      // pattern. Eight steps of 0.375 s fill the 3 s bar.
      const int note = chord.notes[static_cast<std::size_t>(arpeggio[bar % 2][step])];
      if (note == 0) continue;
      Track::Tone t = bell;
      t.hz = NoteHz(note + 12);
      t.start = at + step * kBeat / 2;
      // Steps on the half beat are softer (0.035 * 0.7 = 0.0245) and answer from the right.
      t.level = bell.level * (step % 2 == 0 ? 1.0 : 0.7);
      t.pan = step % 2 == 0 ? -0.35 : 0.35;
      track.AddTone(t);
    }
  }
  return track.Finish(0.5);
}

Sound GamePlayMusic() {
  constexpr double kBeat = 1.0;  // 60 beats a minute: a resting heartbeat, slowly
  constexpr double kBar = 4 * kBeat;
  const Chord chords[] = {
      {38, {50, 53, 57, 0}}, {38, {50, 53, 57, 0}}, {34, {50, 53, 58, 0}}, {33, {49, 52, 57, 0}},
      {38, {50, 53, 57, 0}}, {43, {50, 55, 58, 0}}, {39, {51, 55, 58, 0}}, {33, {49, 52, 55, 57}},
  };
  Track track(kBar * 8, /*loops=*/true, kStereo);
  const Track::Tone pad{.attack = 1.5, .release = 2.5, .level = 0.06, .partials = {1, 0.4, 0.15},
                        .detune = 0.004, .tremoloHz = 0.5};
  const Track::Tone drone{.attack = 0.8, .hold = 3.0, .release = 1.5, .level = 0.12, .partials = {1, 0.3}};
  const Track::Tone thump{.attack = 0.004, .hold = 0.02, .release = 0.28, .level = 0.35, .partials = {1, 0.1}};
  const Track::Tone shimmer{.attack = 2.5, .hold = 1.5, .release = 3.0, .level = 0.012, .partials = {1},
                            .tremoloHz = 3.0};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& chord = chords[bar];
    const double at = bar * kBar;
    AddPad(track, chord, at, kBar, pad);
    Track::Tone d = drone;
    // An octave under the chord's bass. The drone lasts 5.3 s in a 4 s bar, so it overlaps the
    // next one by 1.3 s.
    d.hz = NoteHz(chord.bass - 12);
    d.start = at;
    track.AddTone(d);
    for (int beat = 0; beat < 4; ++beat) {
      Track::Tone lub = thump;
      lub.hz = 62;
      lub.glideTo = 40;
      lub.start = at + beat * kBeat;
      track.AddTone(lub);
      // Copied after the lub's pitch, glide and start are set, so the dub only needs to be made
      // softer and moved 0.26 s later.
      Track::Tone dub = lub;
      dub.level = thump.level * 0.55;
      dub.start += 0.26;
      track.AddTone(dub);
    }
    if (bar % 2 == 1) {  // a faint high semitone rub, every other bar
      for (int note : {81, 82}) {
        // Each shimmer lasts 7 s, nearly two bars. The one from the last bar starts at 28 s and
        // wraps over the loop's first 3 s.
        Track::Tone s = shimmer;
        s.hz = NoteHz(note);
        s.start = at;
        s.pan = note == 81 ? -0.7 : 0.7;
        track.AddTone(s);
      }
    }
  }
  return track.Finish(0.5);
}

Sound ChaseMusic() {
  constexpr double kBeat = 1.0;  // the gameplay music's beat
  constexpr double kLength = 8 * kBeat;
  Track track(kLength, /*loops=*/true, kStereo);
  // A note lasts 0.174 s and the steps are 0.25 s apart, which leaves a gap that keeps the pulse
  // separate.
  const Track::Tone bass{.hz = NoteHz(38), .attack = 0.004, .hold = 0.05, .release = 0.12, .level = 0.22,
                         .partials = {1, 0.5, 0.3, 0.15}};
  for (int step = 0; step < 32; ++step) {  // sixteenths on a low D, the beat accented
    Track::Tone b = bass;
    b.start = step * kBeat / 4;
    b.level = bass.level * (step % 4 == 0 ? 1.0 : 0.55);
    // Steps 14 and 30, at 3.5 s and 7.5 s; the step after each is back on D.
    if (step % 16 == 14) b.hz = NoteHz(39);  // a semitone lean at the end of each bar
    track.AddTone(b);
    // The hat is loudest halfway between beats (step % 4 == 2), against the bass accent on the
    // beat. The seed changes with the step, so the hats differ in grain.
    track.AddBurst(step * kBeat / 4, step % 2 ? 0.006 : 0.01, 6000, 14000, step % 4 == 2 ? 0.12 : 0.07,
                   70 + static_cast<uint32_t>(step), step % 2 ? 0.4 : -0.4);  // the hats
  }
  // In beats, on the sixteenth grid, so that at * 4 in the seed below is a whole number: 1.75
  // gives 97. With eight hits the sides still alternate across the seam, as the last is on the
  // right and the first on the left.
  const double toms[] = {0, 1.75, 2, 4, 5.5, 5.75, 6, 7.5};
  double pan = -0.5;
  for (double at : toms) {
    track.AddTone(Track::Tone{.hz = 110, .start = at * kBeat, .attack = 0.003, .hold = 0.02, .release = 0.25,
                              .level = 0.35, .partials = {1, 0.3}, .glideTo = 70, .pan = pan});
    track.AddBurst(at * kBeat, 0.02, 100, 2500, 0.2, 90 + static_cast<uint32_t>(at * 4), pan);
    pan = -pan;
  }
  pan = -0.7;
  for (int note : {62, 69, 75}) {  // tremolo strings, a tense cluster over the bass
    // 3 + 2 + 3 s is exactly the loop's length, so the strings swell from silence and are silent
    // again at the seam.
    track.AddTone(Track::Tone{.hz = NoteHz(note), .attack = 3.0, .hold = 2.0, .release = 3.0, .level = 0.05,
                              .partials = {1, 0.5, 0.33, 0.25, 0.2, 0.15}, .detune = 0.005, .tremoloHz = 12,
                              .pan = pan});
    pan += 0.7;
  }
  return track.Finish(0.7);
}

}  // namespace soundgen
