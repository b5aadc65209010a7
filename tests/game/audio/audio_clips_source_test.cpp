/*
 * Checks which of several catalogues holds the static Instance: the first live one takes it, a
 * later one is kept but leaves it alone, and destroying the holder empties it so that the next one
 * created can register.
 */
#include "game/audio/AudioClipsSource.h"

#include "tests/game/audio/audio_test_fixture.h"
#include "tests/support/test_engine.h"

namespace {

using hh::Runtime;

using AudioClipsSourceTest = GameAudioTest;

AudioClipsSource* MakeCatalogue(const char* name) {
  return hh::testing::World().CreateObject(name)->AddComponent<AudioClipsSource>();
}

TEST_F(AudioClipsSourceTest, FirstLiveCatalogueRegistersAndALaterOneIsKeptUnregistered) {
  AudioClipsSource* first = MakeCatalogue("Clips");
  EXPECT_EQ(AudioClipsSource::Instance, first);
  EXPECT_FALSE(hh::testing::World().IsKept(&first->gameObject()));
  AudioClipsSource* second = MakeCatalogue("MoreClips");
  EXPECT_EQ(AudioClipsSource::Instance, first);
  EXPECT_TRUE(hh::testing::World().IsKept(&second->gameObject()));
  hh::Destroy(&first->gameObject());
  // The destroy has to be carried out by a step before Instance reads empty.
  hh::testing::World().Step();
  EXPECT_FALSE(AudioClipsSource::Instance);
  AudioClipsSource* third = MakeCatalogue("NewClips");
  EXPECT_EQ(AudioClipsSource::Instance, third);
}

}  // namespace
