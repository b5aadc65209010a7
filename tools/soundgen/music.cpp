#include "tools/soundgen/clips.h"
#include "tools/soundgen/synth.h"

#include <array>
#include <cstddef>

namespace soundgen {
namespace {

struct Chord {
  int bass;                  // MIDI note of the bass root
  std::array<int, 4> notes;  // pad voicing; 0 = unused
};

void AddPad(Track& track, const Chord& chord, double start, double length, const Track::Tone& shape) {
  for (int note : chord.notes) {
    if (note == 0) continue;
    Track::Tone tone = shape;
    tone.hz = NoteHz(note);
    tone.start = start;
    tone.hold = length - tone.attack;
    track.AddTone(tone);
  }
}

}  // namespace

Samples MainMenuMusic() {
  constexpr double kBeat = 0.75;  // 80 beats a minute
  constexpr double kBar = 4 * kBeat;
  const Chord chords[] = {
      {36, {55, 60, 64, 71}}, {45, {57, 60, 64, 67}}, {41, {57, 60, 65, 69}}, {43, {55, 59, 62, 67}},
      {40, {55, 59, 64, 67}}, {45, {57, 60, 64, 69}}, {38, {57, 60, 62, 65}}, {43, {55, 59, 62, 65}},
  };
  Track track(kBar * 8, /*loops=*/true);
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
      b.start = at + half * 2 * kBeat;
      track.AddTone(b);
    }
    for (int step = 0; step < 8; ++step) {
      const int note = chord.notes[static_cast<std::size_t>(arpeggio[bar % 2][step])];
      if (note == 0) continue;
      Track::Tone t = bell;
      t.hz = NoteHz(note + 12);
      t.start = at + step * kBeat / 2;
      t.level = bell.level * (step % 2 == 0 ? 1.0 : 0.7);
      track.AddTone(t);
    }
  }
  return track.Finish(0.5);
}

Samples GamePlayMusic() {
  constexpr double kBeat = 1.0;  // 60 beats a minute: a resting heartbeat, slowly
  constexpr double kBar = 4 * kBeat;
  const Chord chords[] = {
      {38, {50, 53, 57, 0}}, {38, {50, 53, 57, 0}}, {34, {50, 53, 58, 0}}, {33, {49, 52, 57, 0}},
      {38, {50, 53, 57, 0}}, {43, {50, 55, 58, 0}}, {39, {51, 55, 58, 0}}, {33, {49, 52, 55, 57}},
  };
  Track track(kBar * 8, /*loops=*/true);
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
    d.hz = NoteHz(chord.bass - 12);
    d.start = at;
    track.AddTone(d);
    for (int beat = 0; beat < 4; ++beat) {
      Track::Tone lub = thump;
      lub.hz = 62;
      lub.glideTo = 40;
      lub.start = at + beat * kBeat;
      track.AddTone(lub);
      Track::Tone dub = lub;
      dub.level = thump.level * 0.55;
      dub.start += 0.26;
      track.AddTone(dub);
    }
    if (bar % 2 == 1) {  // a faint high semitone rub, every other bar
      for (int note : {81, 82}) {
        Track::Tone s = shimmer;
        s.hz = NoteHz(note);
        s.start = at;
        track.AddTone(s);
      }
    }
  }
  return track.Finish(0.5);
}

}  // namespace soundgen
