/*
 * Checks that sound clips are found by plain name, that a repeated search gives the same clip, and
 * that bad names are refused with a log line. It also checks that the scene side reaches the same
 * clips through the asset lookup and knows the audio source component by name.
 */
#include "engine/audio/clip_library.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/registry.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

TEST(ClipLibrary, FindsEveryGeneratedClipOnceAndSharesIt) {
  for (const char* name : {"main_menu_music", "gameplay_music", "chase_music", "ambience_yard", "ambience_house",
                           "play_click", "button_click", "typewriter", "grab", "catch", "camera_click", "heartbeat",
                           "heard_sting", "lost_sting", "step_grass_1", "step_gravel_2", "step_wood_3", "step_tiles_4",
                           "door_open_1", "door_open_2", "door_shut", "car_door", "car_drive_away", "rope_snap",
                           "flame_loop", "flame_whoosh", "flame_burst", "dog_bark"}) {
    AudioClipPtr clip = ClipLibrary::Find(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Length(), 0.02f) << name;
    // Compares the pointers, so a second copy of the same sound would fail.
    EXPECT_EQ(ClipLibrary::Find(name), clip);
  }
  EXPECT_GE(ClipLibrary::Find("main_menu_music")->Length(), 20.0f);
}

TEST(ClipLibrary, RefusesNamesThatAreNotPlainFileNames) {
  Log::SetEcho(false);
  for (const char* name : {"", "../secret", "/etc/passwd", "sub/click", "click.wav", "missing_clip"}) {
    // A fresh capture for each name, so the count of one line belongs to that name alone.
    LogCapture log;
    EXPECT_FALSE(ClipLibrary::Find(name)) << name;
    EXPECT_EQ(log.Lines().size(), 1u) << name;
  }
}

TEST(ClipLibrary, ScenesResolveClipsAndKnowTheAudioSource) {
  EXPECT_EQ(Assets::KindOf(typeid(AudioClip)), "clip");
  EXPECT_EQ(Assets::Resolve<AudioClip>("grab"), ClipLibrary::Find("grab"));
  EXPECT_NE(ComponentRegistry::Find("AudioSource"), nullptr);
}

}  // namespace
}  // namespace hh
