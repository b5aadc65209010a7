// The game's generated clips: music loops and effects, each made from nothing but arithmetic.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

using Samples = std::vector<int16_t>;  // mono, kRate frames per second

Samples MainMenuMusic();  // 24 s loop: a warm major progression with pads, bass and a soft bell
Samples GamePlayMusic();  // 32 s loop: low minor pads, a drone and a slow heartbeat pulse

Samples ButtonClick();
Samples PlayClick();
Samples TypewriterTick();
Samples Grab();
Samples CatchSting();
Samples CameraShutter();

struct ClipRecipe {
  const char* file;
  Samples (*make)();
};

// Every clip with its file name; the build lists the same names (assets/CMakeLists.txt).
inline constexpr ClipRecipe kClips[] = {
    {"main_menu_music.wav", MainMenuMusic}, {"gameplay_music.wav", GamePlayMusic},
    {"play_click.wav", PlayClick},          {"button_click.wav", ButtonClick},
    {"typewriter.wav", TypewriterTick},     {"grab.wav", Grab},
    {"catch.wav", CatchSting},              {"camera_click.wav", CameraShutter},
};

}  // namespace soundgen
