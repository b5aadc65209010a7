// The game's generated clips: music, ambience and effects, each made from nothing but arithmetic.
// Sounds placed in the world (footsteps, doors, the car, the rope, the flame, the dog) are mono,
// since only a one-channel sound can be positioned round the listener; the rest are stereo.
#pragma once

#include "tools/soundgen/synth.h"

namespace soundgen {

// Music and beds, 44.1 kHz stereo loops.
Sound MainMenuMusic();  // 24 s: a warm major progression with pads, bass and a soft bell
Sound GamePlayMusic();  // 32 s: low minor pads, a drone and a slow heartbeat pulse
Sound ChaseMusic();     // 8 s: driving pulse, toms and tremolo strings laid over the gameplay music
Sound YardAmbience();   // 16 s: wind in gusts, two crickets left and right, one far off
Sound HouseAmbience();  // 16 s: muffled wind, a fridge's hum, a clock, crickets through the walls

// Interface and cues, stereo.
Sound ButtonClick();
Sound PlayClick();
Sound TypewriterTick();
Sound Grab();
Sound CatchSting();
Sound CameraShutter();
Sound Heartbeat();   // one lub-dub, played faster as the keeper comes nearer
Sound HeardSting();  // the keeper has heard the player: a stab and a rising screech
Sound LostSting();   // the keeper gave up: a falling sigh

// Footsteps, mono, four takes of each surface (take 0..3).
Sound GrassStep(int take);
Sound GravelStep(int take);
Sound WoodStep(int take);
Sound TileStep(int take);

// Things in the world, mono.
Sound DoorOpen(int take);  // a creaking swing, two takes
Sound DoorShut();
Sound CarDoor();
Sound CarDriveAway();  // starter, the engine catching, revving off into the distance
Sound RopeSnap();      // the rope strains, snaps and whips away
Sound FlameLoop();     // 4 s loop: the burning flame's roar and crackle
Sound FlameWhoosh();   // the flame thrown
Sound FlameBurst();    // the keeper going up in flames
Sound DogBark();       // a dog barking far away

// VorbisBed: a long noise bed (the ambiences), compressed harder (vorbis_writer.h).
enum class Format { Wav, Vorbis, VorbisBed };

struct ClipRecipe {
  const char* name;  // the file name without its extension, as scenes name the clip
  Format format;
  Sound (*make)();
};

template <Sound (*Make)(int), int Take>
Sound TakeOf() {
  return Make(Take);
}

// Every clip; the build lists the same files (assets/CMakeLists.txt). Everything is compressed but the
// interface's clicks and the typewriter's tick, which must start on the very sample the finger lands: Vorbis's
// short blocks keep a footstep's or a door's attack within a few milliseconds, which nobody hears in
// play, and a WAV of each would be a tenth of the download.
inline constexpr ClipRecipe kClips[] = {
    {"main_menu_music", Format::Vorbis, MainMenuMusic},
    {"gameplay_music", Format::Vorbis, GamePlayMusic},
    {"chase_music", Format::Vorbis, ChaseMusic},
    {"ambience_yard", Format::VorbisBed, YardAmbience},
    {"ambience_house", Format::VorbisBed, HouseAmbience},
    {"play_click", Format::Wav, PlayClick},
    {"button_click", Format::Wav, ButtonClick},
    {"typewriter", Format::Wav, TypewriterTick},
    {"grab", Format::Vorbis, Grab},
    {"catch", Format::Vorbis, CatchSting},
    {"camera_click", Format::Vorbis, CameraShutter},
    {"heartbeat", Format::Vorbis, Heartbeat},
    {"heard_sting", Format::Vorbis, HeardSting},
    {"lost_sting", Format::Vorbis, LostSting},
    {"step_grass_1", Format::Vorbis, TakeOf<GrassStep, 0>},
    {"step_grass_2", Format::Vorbis, TakeOf<GrassStep, 1>},
    {"step_grass_3", Format::Vorbis, TakeOf<GrassStep, 2>},
    {"step_grass_4", Format::Vorbis, TakeOf<GrassStep, 3>},
    {"step_gravel_1", Format::Vorbis, TakeOf<GravelStep, 0>},
    {"step_gravel_2", Format::Vorbis, TakeOf<GravelStep, 1>},
    {"step_gravel_3", Format::Vorbis, TakeOf<GravelStep, 2>},
    {"step_gravel_4", Format::Vorbis, TakeOf<GravelStep, 3>},
    {"step_wood_1", Format::Vorbis, TakeOf<WoodStep, 0>},
    {"step_wood_2", Format::Vorbis, TakeOf<WoodStep, 1>},
    {"step_wood_3", Format::Vorbis, TakeOf<WoodStep, 2>},
    {"step_wood_4", Format::Vorbis, TakeOf<WoodStep, 3>},
    {"step_tiles_1", Format::Vorbis, TakeOf<TileStep, 0>},
    {"step_tiles_2", Format::Vorbis, TakeOf<TileStep, 1>},
    {"step_tiles_3", Format::Vorbis, TakeOf<TileStep, 2>},
    {"step_tiles_4", Format::Vorbis, TakeOf<TileStep, 3>},
    {"door_open_1", Format::Vorbis, TakeOf<DoorOpen, 0>},
    {"door_open_2", Format::Vorbis, TakeOf<DoorOpen, 1>},
    {"door_shut", Format::Vorbis, DoorShut},
    {"car_door", Format::Vorbis, CarDoor},
    {"car_drive_away", Format::Vorbis, CarDriveAway},
    {"rope_snap", Format::Vorbis, RopeSnap},
    {"flame_loop", Format::Vorbis, FlameLoop},
    {"flame_whoosh", Format::Vorbis, FlameWhoosh},
    {"flame_burst", Format::Vorbis, FlameBurst},
    {"dog_bark", Format::Vorbis, DogBark},
};

}  // namespace soundgen
